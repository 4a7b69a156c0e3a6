// The bomb catalogue and the templates' looks: lookups, the authored files and their faults, and
// the unlocks a fresh settings record starts with, whichever scene makes it first.
#include <gtest/gtest.h>

#include "data/CatalogueReader.h"
#include "data/DataBombUser.h"
#include "engine/core/Log.h"
#include "engine/devices/Localization.h"
#include "modes/minesweeper/MinesweeperScene.h"
#include "modes/timebomb/BombsAsset.h"
#include "modes/timebomb/BombTemplates.h"
#include "services/ModeServices.h"
#include "tests/support/AppWorld.h"

using namespace propbox;

TEST(BombCatalogue, LookupByIdTakesTheFirstAndTheAuthoredFileIsWellFormed) {
    BombsAsset a;
    // Both entries carry id 3 and differ in name, so the name found tells which of them the lookup
    // took.
    a.bombList = {{3, "x", nullptr, "", nullptr, false}, {3, "y", nullptr, "", nullptr, false}};
    ASSERT_NE(a.GetBombDataById(3), nullptr);
    EXPECT_EQ(a.GetBombDataById(3)->name, "x");
    EXPECT_EQ(a.GetBombDataById(9), nullptr);

    const BombsAsset& authored = BombsAsset::Catalogue();
    ASSERT_GE(authored.bombList.size(), 6u);
    for (size_t i = 0; i < authored.bombList.size(); ++i) {
        // Since an id equals its index here, moving or removing an entry in the authored file
        // breaks this check for the entries after it.
        EXPECT_EQ(authored.bombList[i].id, int(i)) << "ids run 0…N−1";
        EXPECT_FALSE(authored.bombList[i].name.empty());
        ASSERT_TRUE(authored.bombList[i].bombImg);
        EXPECT_NE(authored.bombList[i].bombImg->svg.find("<svg"), std::string::npos) << authored.bombList[i].name;
        // Entries 0 and 1 alone start unlocked; changing that in the catalogue means changing this
        // condition with it.
        EXPECT_EQ(authored.bombList[i].unlocked, i < 2);
    }
}

class FreshSettings : public testing_support::AppWorld {};

TEST_F(FreshSettings, StartWithTheBombsTheCatalogueUnlocksInASceneWithoutTheTimeBomb) {
    LoadApp(kMinesweeperScene);
    DataBombUser* settings = ModeServices::Settings();
    ASSERT_NE(settings, nullptr);
    // Collected in catalogue order, because the vector comparison below also compares order: the
    // same ids in another sequence would fail.
    std::vector<int> unlocked;
    for (const BombData& b : BombsAsset::Catalogue().bombList)
        if (b.unlocked) unlocked.push_back(b.id);
    // Two empty lists would be equal and prove nothing, so the catalogue must unlock at least one
    // bomb.
    ASSERT_FALSE(unlocked.empty());
    EXPECT_EQ(settings->DataSave().unlockModes, unlocked);
    EXPECT_EQ(ModeServices::Asset<BombsAsset>(), nullptr) << "the catalogue belongs to the time bomb's scenes";
}

// Every row puts one entry behind a sound look named A. The messages therefore speak of entry 1,
// counted from 0, and the look that remains shows that a fault costs its own entry and not its
// neighbours.
TEST(BombLooksFile, ABadLookIsReportedWithItsTemplateAndLeftOutAndAMissingKeyKeepsItsDefault) {
    // A null line marks an entry that must load without a message; otherwise it is the exact text
    // expected in the log.
    struct Row { const char* entry; const char* line; };
    const Row rows[] = {
        {R"({"prefab": "X", "id": 9, "art": "c4", "controls": "Lever"})",
         R"(looks.json: entry 1 ("X"), key "controls": expected one of Dial, Grenades, Keys, got "Lever"; the entry is skipped)"},
        {R"({"prefab": "X", "art": "c4"})", R"(looks.json: entry 1 ("X"), key "id": expected a whole number from 0 to 1000000, got nothing; the entry is skipped)"},
        {R"({"prefab": "X", "id": 9, "art": "c4", "times": [5, "soon"]})",
         R"(looks.json: entry 1 ("X"), key "times[1]": expected a number from 0.1 to 86400, got "soon"; the entry is skipped)"},
        {R"({"prefab": "X", "id": 9, "art": "c4", "faceR": 1e300})",
         R"(looks.json: entry 1 ("X"), key "faceR": expected a number from -512 to 1024, got 1e+300; the entry is skipped)"},
        {R"({"prefab": "X", "id": 9, "art": "c4", "accent": "amber"})",
         R"(looks.json: entry 1 ("X"), key "accent": expected a colour #RRGGBB, got "amber"; the entry is skipped)"},
        {R"({"prefab": "A", "id": 9, "art": "c4"})",
         R"(looks.json: entry 1 ("A"), key "prefab": expected a template name no earlier look has, got "A"; the entry is skipped)"},
        {R"({"prefab": "X", "id": 9, "art": "c4", "controls": "Keys", "steps": [-60, 60]})", nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        // The sound look in front also supplies the name that the row with a second A collides
        // with.
        CatalogueReader file(nlohmann::json::parse(std::string(R"({"looks": [{"prefab": "A", "id": 0, "art": "classic"}, )") +
                                                   r.entry + "]}"),
                             "looks.json");
        // Made before ReadLooks runs and anew for each row, so the lines counted below belong to
        // this entry alone.
        engine::LogCapture logs;
        const std::vector<BombLook> looks = BombTemplates::ReadLooks(file);
        if (!r.line) {
            ASSERT_EQ(looks.size(), 2u);
            EXPECT_EQ(looks[1].controls, BombControls::Keys);
            EXPECT_EQ(looks[1].steps, (std::vector<float>{-60, 60}));
            EXPECT_EQ(looks[1].accent, BombLook{}.accent) << "a key left out keeps its default";
            EXPECT_TRUE(logs.Lines().empty());
            continue;
        }
        // Only the look in front is left, and the rejected entry is reported in a single message.
        EXPECT_EQ(looks.size(), 1u);
        ASSERT_EQ(logs.Lines().size(), 1u);
        EXPECT_EQ(logs.Lines()[0].text, r.line);
    }
    // Equal counts alone would miss a misspelt template name, so the loop below also looks up the
    // prefab name of each bomb.
    ASSERT_EQ(BombTemplates::Looks().size(), BombsAsset::Catalogue().bombList.size()) << "a look for every bomb";
    for (const BombData& b : BombsAsset::Catalogue().bombList)
        EXPECT_NE(BombTemplates::Look(b.bombPrefabName), nullptr) << b.bombPrefabName;
}

namespace {
class BombNames : public testing_support::AppWorld {};
}  // namespace

// A bomb's name follows the language through its locale key; a bomb without one keeps the
// catalogue's (English) name.
TEST_F(BombNames, ABombsNameIsTranslatedWhereALocaleHasItAndKeepsItsCatalogueNameElsewhere) {
    LoadApp();
    // The destructor selects language 0 again when the test's scope ends, so German does not stay
    // selected for whatever runs next.
    struct English {
        ~English() { engine::Localization::Select(0); }
    } restore;
    engine::Localization::Select(1);   // German
    // Built by hand with only an id and a name, so the German text cannot have come from another
    // field of the entry.
    BombData clock;
    clock.id = 5;
    clock.name = "Alarm Clock Bomb";
    EXPECT_EQ(BombDisplayName(clock), "Weckerbombe");
    // This bomb has no German text, so the lookup falls back to the name set here even though
    // German is still selected.
    BombData added;
    added.id = 40;
    added.name = "Party Popper";
    EXPECT_EQ(BombDisplayName(added), "Party Popper");
    // Asking again with the same object shows that the name is worked out for the language
    // selected at the time of the call.
    engine::Localization::Select(0);
    EXPECT_EQ(BombDisplayName(clock), "Alarm Clock Bomb");
}
