// The stun gun's record, catalogue, boot step and the flash guard's rules.
#include <filesystem>
#include <fstream>
#include <set>

#include "core/GameAssets.h"
#include "data/AssetFiles.h"
#include "engine/core/Log.h"
#include "modes/stungun/StunGunArt.h"
#include "modes/stungun/StunGunAsset.h"
#include "modes/stungun/tests/StunGunWorld.h"

using namespace propbox;
using stungun_tests::StunGunWorld;

namespace {

// The fixture does not boot by itself, so a test can put a file in place first; each test calls
// Boot where it needs the app.
class Records : public StunGunWorld {
protected:
    std::string RecordPath() const { return DataDir() + "/DataStunGunUser.json"; }
    void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary: it replaces the old contents and is closed at the end of the
        // statement, so the text is on disk before the next line runs.
        std::ofstream(path) << text;
    }
};

}  // namespace

TEST_F(Records, AFirstLaunchUnlocksTheCatalogueEntriesNotFlaggedLocked) {
    Boot();
    // The whole vector is compared, so an extra unlocked gun fails here just as a missing one
    // does.
    EXPECT_EQ(user->DataSave().stunGunUnlockList, std::vector<StunGunType>{StunGunType::Gun_1});
    EXPECT_TRUE(std::filesystem::exists(RecordPath())) << "saved at once";
    EXPECT_TRUE(user->IsSoundOn() && user->IsHapticOn() && user->IsFlashOn());
    // SetSoundOn takes no value and flips the switch, so only an even number of calls leaves the
    // record as it was found.
    user->SetSoundOn();
    user->SetSoundOn();
    EXPECT_TRUE(user->IsSoundOn()) << "two flips restore the switch";
    // Gun_1 is already in the list from the first launch; unlocking it again must leave one entry,
    // not two.
    user->UnlockStunGun(StunGunType::Gun_1);
    EXPECT_EQ(user->DataSave().stunGunUnlockList.size(), 1u) << "no repeat";
}

TEST_F(Records, ADamagedRecordIsSetAsideAndRebuilt) {
    // Each row breaks the record in another way, and one bad value condemns the whole file: in the
    // second row gun 0 is valid, yet the 42 beside it is enough. The last row is well-formed JSON
    // whose number fits no integer type, so it has to be refused before any conversion to a kind.
    const std::vector<std::pair<const char*, std::string>> damaged{
        {"not JSON", "{\"stunGunUnlockList\": ["},
        {"a kind that names no gun", R"({"currentType": 0, "stunGunUnlockList": [0, 42]})"},
        {"a switch that is no switch", R"({"isSoundOn": "loud", "stunGunUnlockList": [0]})"},
        {"a number too big for a kind", R"({"currentType": 1e300})"},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        Reboot();
        Write(RecordPath(), text);
        // The capture has to exist before Boot, since the damage is reported while the record is
        // being loaded.
        engine::LogCapture log;
        Boot();
        EXPECT_EQ(user->DataSave().stunGunUnlockList, std::vector<StunGunType>{StunGunType::Gun_1});
        EXPECT_TRUE(std::filesystem::exists(RecordPath() + ".corrupt")) << "the damaged file is kept aside";
        EXPECT_TRUE(log.Contains("DataStunGunUser")) << "and reported";
        // Without this removal, the file left by one row would satisfy the next row's check for a
        // kept copy.
        std::filesystem::remove(RecordPath() + ".corrupt");
    }
}

TEST_F(Records, TheBootAsksForTheCameraOnceAndTheTorchWorksFromThen) {
    Boot();
    EXPECT_EQ(Events("permission:granted"), 1) << "the gun player asked; the stun gun did not ask again";
    OpenGun(0);
    HoldTrigger();
    RunFrames(2);
    EXPECT_TRUE(TorchOn());
    Release();
}

TEST_F(Records, WithNobodyAskedTheStunGunAsksForTheCameraItself) {
    Boot();
    // The swap comes after Boot, which installed a camera of its own, and clearing the events
    // makes the counts below start from zero.
    engine::Devices::SetCamera(std::make_unique<engine::RecordingCamera>(record, false));   // not yet asked
    record.events.clear();
    player->OnInit();
    RunFrames(2);
    EXPECT_EQ(Events("permission:denied"), 1);
    // A second OnInit must leave the count at 1, even though the first request was refused.
    player->OnInit();
    EXPECT_EQ(Events("permission:denied"), 1) << "once";
    OpenGun(0);
    HoldTrigger();
    // Forty frames at 60 a second last about 0.67 s, longer than the half second between haptic
    // ticks, so at least one tick is due although the torch stays dark.
    RunFrames(40);
    EXPECT_EQ(Events("torch:on"), 0) << "refused: no strobe";
    EXPECT_GT(Ticks(), 0) << "everything else runs";
    Release();
}

TEST_F(Records, EveryCatalogueGunHasItsTemplatePicturesArcsAndCrackle) {
    Boot();
    const StunGunAsset& asset = *ModeServices::Asset<StunGunAsset>();
    ASSERT_EQ(asset.dataList.size(), 8u);
    // Sets drop duplicates, so their sizes at the end tell how many different drawings the
    // catalogue holds.
    std::set<std::string> pictures, arcs;
    for (size_t i = 0; i < asset.dataList.size(); ++i) {
        const StunGunConfig& c = asset.dataList[i];
        SCOPED_TRACE(StunGunTypeName(c.stunGunType));
        EXPECT_EQ(c.isLock, i != 0);
        ASSERT_NE(c.effectPf, nullptr);
        // The checks run on an instance made from the template, as in play; it is destroyed at the
        // end of each pass so that guns do not pile up in the scene.
        engine::SceneObject& o = E().Instantiate(*c.effectPf);
        auto* gun = o.GetComponent<StunGunController>();
        ASSERT_NE(gun, nullptr);
        ASSERT_TRUE(gun->audioClip) << "a rendered crackle";
        EXPECT_GT(gun->audioClip->Seconds(), 1.5);
        EXPECT_NE(gun->spriteOn, gun->spriteOff);
        // Two separate sprites could still hold the same drawing, so the markup is compared as
        // well as the pointers.
        EXPECT_NE(gun->spriteOn->svg, gun->spriteOff->svg);
        pictures.insert(gun->spriteOff->svg);
        // A fatal check, because the next line reads element 0.
        ASSERT_GE(gun->particleSystemList.size(), 3u);
        arcs.insert(gun->particleSystemList[0]->sprite->svg);
        EXPECT_FALSE(gun->fx->ActiveSelf());
        E().DestroyImmediate(o);
    }
    EXPECT_EQ(pictures.size(), 8u) << "each gun its own drawing";
    EXPECT_GE(arcs.size(), 6u) << "arcs of their own shapes";
}

TEST_F(Records, ABadCatalogueEntryIsReportedAndSkipped) {
    const std::string path = DataDir() + "/stunguns.json";
    // Six entries, of which two survive. Entries 1 to 3 each carry one value outside its allowed
    // names or format, entry 4 is well formed but repeats the kind of entry 0, and entry 5 only
    // names a sound that does not exist.
    Write(path, R"({"dataList": [
      {"id": 0, "stunGunType": "Gun_1", "stunGunName": "Good", "look": {"body": "Classic", "w": 420, "h": 880, "arc": "Zigzag"}},
      {"id": 1, "stunGunType": "Gun_9", "stunGunName": "No such kind", "look": {"body": "Classic", "w": 420, "h": 880, "arc": "Zigzag"}},
      {"id": 2, "stunGunType": "Gun_3", "stunGunName": "Odd body", "look": {"body": "Sword", "w": 420, "h": 880, "arc": "Zigzag"}},
      {"id": 3, "stunGunType": "Gun_4", "stunGunName": "Bad light", "look": {"body": "Baton", "w": 300, "h": 1000, "arc": "Fork", "led": "green"}},
      {"id": 4, "stunGunType": "Gun_1", "stunGunName": "Twice", "look": {"body": "Baton", "w": 300, "h": 1000, "arc": "Fork"}},
      {"id": 5, "stunGunType": "Gun_5", "stunGunName": "Mute", "audioClip": "NoSuchSound", "look": {"body": "Taser", "w": 580, "h": 880, "arc": "Fork"}}
    ]})");
    engine::LogCapture log;
    StunGunAsset asset = StunGunAsset::Load(path, GameAssets::Get().sounds);
    ASSERT_EQ(asset.dataList.size(), 2u);
    EXPECT_EQ(asset.dataList[0].stunGunName, "Good");
    EXPECT_EQ(asset.dataList[1].stunGunName, "Mute");
    EXPECT_TRUE(log.Contains("entry 1 (\"No such kind\"), key \"stunGunType\""));
    EXPECT_TRUE(log.Contains("entry 2 (\"Odd body\"), key \"look.body\""));
    EXPECT_TRUE(log.Contains("entry 3 (\"Bad light\"), key \"look.led\""));
    // The first entry of a kind wins: "Good" keeps Gun_1 and the later one is dropped.
    EXPECT_TRUE(log.Contains("entry 4 (\"Twice\"), key \"stunGunType\""));
    // A missing sound is reported but does not cost the entry its place, which is why "Mute" is
    // still in the list.
    EXPECT_TRUE(log.Contains("plays no sound"));
    // Addresses are compared: a lookup returns a pointer into dataList, not a copy, and null for a
    // kind or id that is not there.
    EXPECT_EQ(asset.GetConfig(StunGunType::Gun_5), &asset.dataList[1]);
    EXPECT_EQ(asset.GetConfigById(0), &asset.dataList[0]);
    EXPECT_EQ(asset.GetConfig(StunGunType::Gun_8), nullptr);
    EXPECT_EQ(asset.GetConfigById(99), nullptr);
}
