/*
 * Runs the saved-data layer through whole launches: a launch wires a manager to three records and
 * wakes them, a test changes a record or damages its JSON file, and Reboot with another launch
 * shows what survived. The checks compare the live record, the stored JSON and the captured log. A
 * damaged file has to be in place before the launch that should meet it, since records are read
 * during the launch. The fixture also registers a mode that supplies the unlocks new settings
 * start with.
 */
#include <filesystem>
#include <fstream>

#include "audio/PoolType.h"
#include "core/ModeModule.h"
#include "data/DataBombUser.h"
#include "data/DataCurrency.h"
#include "data/DataLevel.h"
#include "tests/support/ScopedModes.h"
#include "tests/support/TestWorld.h"

using namespace propbox;
namespace fs = std::filesystem;

namespace {
// The registered modes replaced, while it lives, by one that starts items 0 and 2 unlocked.
class SeedingMode : testing_support::ScopedModes {
public:
    SeedingMode() {
        // Cleared first, so that the starting unlocks come from this one mode; with others
        // registered, the expected {0, 2} would depend on them too.
        ModeRegistry::Get().Clear();
        ModeModule m;
        m.name = "seeding";
        m.seedUnlocks = [](std::vector<int>& ids) { ids.insert(ids.end(), {0, 2}); };
        ModeRegistry::Get().Add(std::move(m));
    }
};

class DataStore : public testing_support::TestWorld {
protected:
    // Builds the store as a scene load would: wired first, then woken.
    DataManager& Launch() {
        // Inside the batch the components exist but are not woken yet, so both lists can be filled
        // before the manager uses them.
        E().BeginBatch();
        engine::SceneObject& o = E().CreateObject("DataManager");
        auto& dm = o.AddComponent<DataManager>();
        // The lists hold plain pointers. The asset belongs to the fixture, the records are
        // components on the manager's own object.
        dm.assetsList = {&pools};
        dm.gameDatasList = {&o.AddComponent<DataBombUser>(), &o.AddComponent<DataCurrency>(),
                            &o.AddComponent<DataLevel>()};
        E().EndBatch();
        return dm;
    }
    // Reads the store, not the live record, so a pass proves a save took place. The result is
    // dereferenced unchecked: the key must have been stored before.
    nlohmann::json Stored(const std::string& key) { return *E().Saves().Load(key); }
    PoolAsset pools;
    // Constructed with the fixture, so the mode is registered before a test body can call Launch
    // and build new settings.
    SeedingMode seeding;
};
}  // namespace

TEST_F(DataStore, FirstLaunchBuildsAndStoresEveryRecordBeforeTheFirstFrame) {
    engine::LogCapture logs;
    DataManager& dm = Launch();
    for (const char* key : {"DataBombUser", "DataCurrency", "DataLevel"}) {
        // This line is logged when a record is built new. Exactly one means built once; the next
        // test expects zero for a record that was loaded.
        EXPECT_EQ(logs.Count(std::string("1 : ") + key), 1) << key;
        EXPECT_TRUE(E().Saves().Exists(key)) << key;
    }
    EXPECT_EQ(logs.Count("New Data Bomb"), 1);
    auto* settings = dm.GetData<DataBombUser>();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->HasMusic() && settings->HasSound() && settings->HasVibration() && settings->HasEffect() &&
                settings->HasFlashOn());
    EXPECT_EQ(settings->DataSave().unlockModes, (std::vector<int>{0, 2}));
    EXPECT_EQ(Stored("DataLevel")["currentLevel"], 1);
    // One entry per currency, with Gold at index 0.
    EXPECT_EQ(Stored("DataCurrency")["dataList"], nlohmann::json::array({0}));
}

TEST_F(DataStore, SecondLaunchLoadsWhatWasStored) {
    // No SaveAllData before the reboot: the setter itself has to store the switch for it to be
    // found off afterwards.
    Launch().GetData<DataBombUser>()->SetMusic(false);
    Reboot();
    engine::LogCapture logs;
    DataManager& dm = Launch();
    EXPECT_EQ(logs.Count("1 : DataBombUser"), 0);
    EXPECT_EQ(logs.Count("1 : DataLevel"), 0);
    EXPECT_FALSE(dm.GetData<DataBombUser>()->HasMusic());
    EXPECT_EQ(logs.Count("1 : DataCurrency"), 0) << "the stored wallet is read like every record";
}

TEST_F(DataStore, TheStoredWalletIsLoadedAndADamagedOneIsKeptAside) {
    DataManager& first = Launch();
    first.GetData<DataCurrency>()->Credit(CurrencyType::Gold, 50, false, "test");
    // Saved explicitly, so the result does not hang on whether a credit stores itself.
    first.SaveAllData();
    EXPECT_EQ(Stored("DataCurrency")["dataList"][0], 50);
    Reboot();
    EXPECT_EQ(Launch().GetData<DataCurrency>()->GetCurrency(CurrencyType::Gold), 50) << "a new start keeps the wallet";
    EXPECT_EQ(Stored("DataCurrency")["dataList"][0], 50);

    Reboot();
    // Cut off in the middle of the list, so it cannot be parsed. The stream is a temporary: the
    // file is flushed and closed when the statement ends, before the launch reads it.
    std::ofstream(DataDir() + "/DataCurrency.json") << "{\"dataList\": [5";
    DataManager& dm = Launch();
    EXPECT_TRUE(fs::exists(DataDir() + "/DataCurrency.json.corrupt")) << "kept aside, not overwritten";
    EXPECT_EQ(dm.GetData<DataCurrency>()->GetCurrency(CurrencyType::Gold), 0);
}

TEST_F(DataStore, ADamagedRecordIsKeptAsideAndRebuiltWithDefaults) {
    Launch();
    Reboot();
    // Two kinds of damage: the first text breaks off and is not JSON, the second is valid JSON
    // with a text where a number belongs. Both must take the same way out.
    for (auto [key, text] : {std::pair{"DataBombUser", "{\"isMusicOn\": tru"},
                             std::pair{"DataLevel", "{\"currentLevel\": \"three\"}"}}) {
        std::ofstream(DataDir() + "/" + key + ".json") << text;
    }
    engine::LogCapture logs;
    DataManager& dm = Launch();
    EXPECT_TRUE(fs::exists(DataDir() + "/DataBombUser.json.corrupt"));
    EXPECT_TRUE(fs::exists(DataDir() + "/DataLevel.json.corrupt"));
    EXPECT_TRUE(logs.Contains("DataBombUser.json"));
    EXPECT_TRUE(dm.GetData<DataBombUser>()->HasMusic()) << "defaults, not a payload of all-false switches";
    EXPECT_EQ(dm.GetData<DataLevel>()->CurrentLevelId(), 1);
    // The rebuilt record is written back during the launch, without waiting for a later save.
    EXPECT_EQ(Stored("DataBombUser")["isMusicOn"], true);
}

TEST_F(DataStore, PausingSavesEveryRecordAndResumingSavesNothing) {
    DataManager& dm = Launch();
    auto* level = dm.GetData<DataLevel>();
    level->GetLevelSave().currentLevel = 7;   // changed without a save
    E().SetPaused(true);
    EXPECT_EQ(Stored("DataLevel")["currentLevel"], 7);
    level->GetLevelSave().currentLevel = 9;
    E().SetPaused(false);
    // Memory holds 9 while the file still holds the 7 from the pause; had resuming saved, this
    // would read 9. Quit then stores the 9.
    EXPECT_EQ(Stored("DataLevel")["currentLevel"], 7);
    E().Quit();
    EXPECT_EQ(Stored("DataLevel")["currentLevel"], 9);
}

TEST_F(DataStore, SettingsSaveAtOnceAndShareUnlockIdsWithMinesweeperModes) {
    auto* s = Launch().GetData<DataBombUser>();
    s->SetVibration(false);
    EXPECT_EQ(Stored("DataBombUser")["isVibrationOn"], false);
    s->UnlockMode(1);
    s->UnlockMode(1);
    // The new id goes behind the two seeded ones, and the second call adds no duplicate.
    EXPECT_EQ(s->DataSave().unlockModes, (std::vector<int>{0, 2, 1}));
    // With the file gone, its presence after the next call can come from nothing but a fresh save.
    fs::remove(DataDir() + "/DataBombUser.json");
    s->UnlockMode(1);
    EXPECT_TRUE(E().Saves().Exists("DataBombUser")) << "an unlock already present still saves";
    EXPECT_TRUE(s->IsUnlockMode(2));
    EXPECT_FALSE(s->IsUnlockMode(3));
}

TEST_F(DataStore, WalletAndLevelRules) {
    DataManager& dm = Launch();
    auto* wallet = dm.GetData<DataCurrency>();
    int notified = 0;
    wallet->OnValueChange = [&](CurrencyType, int, bool) { ++notified; };
    wallet->Credit(CurrencyType::Gold, 0, false, "");
    EXPECT_EQ(notified, 0);
    wallet->Credit(CurrencyType::Gold, 10, true, "");
    // 15 from a balance of 10 is refused whole: the balance stays 10 and no notification is sent,
    // so the count below is 1, from the credit of 10.
    EXPECT_FALSE(wallet->Debit(CurrencyType::Gold, 15, false, ""));
    EXPECT_EQ(wallet->GetCurrency(CurrencyType::Gold), 10);
    EXPECT_TRUE(wallet->Enough(CurrencyType::Gold, 10));
    EXPECT_EQ(notified, 1);

    auto* level = dm.GetData<DataLevel>();
    level->PassLevel();
    EXPECT_EQ(level->CurrentLevelId(), 2);
    // Passing level 1 moves the current level to 2, while the highest records the level just
    // passed.
    EXPECT_EQ(level->HighestLevelId(), 1);
}

TEST_F(DataStore, LookupsTakeTheFirstOfATypeAndReportABrokenList) {
    DataManager& dm = Launch();
    auto& extra = E().CreateObject("extra").AddComponent<DataLevel>();
    dm.gameDatasList.push_back(&extra);
    EXPECT_NE(dm.GetData<DataLevel>(), &extra);
    EXPECT_EQ(dm.GetAsset<PoolAsset>(), &pools);
    // The asset is still in the list, now behind the null. The lookup stops at the null entry,
    // logs it and returns null instead of searching on.
    dm.assetsList.insert(dm.assetsList.begin(), nullptr);
    engine::LogCapture logs;
    EXPECT_EQ(dm.GetAsset<PoolAsset>(), nullptr);
    EXPECT_EQ(logs.Count("Missing ScriptableObject: PoolAsset"), 1);
}

TEST_F(DataStore, ANumberItsFieldCannotHoldDamagesTheRecordWhichIsKeptAsideAndRebuilt) {
    Launch();
    struct Row { const char* key; const char* text; const char* fault; };
    // The numbers miss a 32-bit int in different ways: 2147483648 is one too large, 2.5 is not
    // whole, and the 64-bit minimum is far too small. List positions in the reported key count
    // from 0, and a fault in the outermost value names no key.
    const Row rows[] = {
        {"DataLevel", R"({"currentLevel": 1e300})",
         "key \"currentLevel\": expected a whole number from -2147483648 to 2147483647, got 1e+300"},
        {"DataLevel", R"({"currentLevel": 99999999999999999999})", "key \"currentLevel\": expected a whole number"},
        {"DataLevel", R"({"highestLevel": 2147483648})", "key \"highestLevel\": expected a whole number"},
        {"DataLevel", R"({"dataList": [{"id": 1}, {"id": 2.5}]})", "key \"dataList[1].id\": expected a whole number"},
        {"DataLevel", R"({"dataList": [7]})", "key \"dataList[0]\": expected an object, got 7"},
        {"DataBombUser", R"({"unlockModes": [0, -9223372036854775808]})", "key \"unlockModes[1]\": expected a whole number"},
        {"DataBombUser", R"({"isMusicOn": 1})", "key \"isMusicOn\": expected true or false, got 1"},
        {"DataBombUser", R"({"startTime": 5})", "key \"startTime\": expected a text, got 5"},
        {"DataBombUser", R"([true])", "expected an object, got a list"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        Reboot();
        const std::string path = DataDir() + "/" + r.key + ".json";
        // Several rows damage the same record, so a copy left by an earlier row would make the
        // check below pass by itself.
        fs::remove(path + ".corrupt");
        std::ofstream(path) << r.text;
        engine::LogCapture logs;
        DataManager& dm = Launch();
        EXPECT_TRUE(fs::exists(path + ".corrupt")) << "kept aside";
        // The bracket is left open on purpose of the match: a row may give just the beginning of
        // the fault text.
        EXPECT_TRUE(logs.Contains("Damaged file " + path + " (" + r.fault)) << "one line naming file and key";
        EXPECT_EQ(dm.GetData<DataLevel>()->CurrentLevelId(), 1) << "defaults";
        EXPECT_TRUE(dm.GetData<DataBombUser>()->HasMusic());
    }
}

TEST_F(DataStore, ArithmeticOnStoredValuesStopsAtTheLimitsAndSavesNoWrappedValue) {
    std::ofstream(DataDir() + "/DataLevel.json") << R"({"currentLevel": 2147483647, "highestLevel": 5})";
    DataManager& dm = Launch();
    DataLevel* level = dm.GetData<DataLevel>();
    // The level passed is already the largest int, so the current level stays there, and the
    // highest rises from 5 to it.
    level->PassLevel();
    EXPECT_EQ(level->CurrentLevelId(), 2147483647);
    EXPECT_EQ(level->HighestLevelId(), 2147483647);
    EXPECT_EQ(Stored("DataLevel")["currentLevel"], 2147483647) << "no -2147483648 saved back";

    DataCurrency* wallet = dm.GetData<DataCurrency>();
    wallet->Credit(CurrencyType::Gold, 2147483647, false, "");
    wallet->Credit(CurrencyType::Gold, 10, false, "");
    EXPECT_EQ(wallet->GetCurrency(CurrencyType::Gold), 2147483647);
    // Spelled as a subtraction because 2147483648 does not fit an int literal. Subtracting this
    // value from the balance would overflow; the wallet stays at its limit and the call still
    // reports success.
    EXPECT_TRUE(wallet->Debit(CurrencyType::Gold, -2147483647 - 1, false, "")) << "a negative debit cannot wrap";
    EXPECT_EQ(wallet->GetCurrency(CurrencyType::Gold), 2147483647);
}
