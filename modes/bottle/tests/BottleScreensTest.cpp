// The bottle shooter's screens as a user meets them: the carousel and its limits, the display
// gun's demo shots, the gun handed to the run, the rating offer, the back key, and a damaged
// settings record or best score at launch.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio/AudioManager.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Log.h"
#include "modes/bottle/tests/BottleWorld.h"
#include "modes/gun/Gun.h"
#include "modes/gun/GunAssetBottle.h"
#include "modes/gun/GunItem.h"
#include "ui/LocalizedText.h"

using namespace propbox;
using bottle_tests::BottleWorld;

namespace {

// The tests tap through the bottle shooter's home, game screen and popups and then check the
// objects, the stored preferences and the recorded haptic events. The fixture boots the bottle
// scene before each test, and some tests go on to leave that scene or relaunch the app. The
// derived fixture also puts a recording device behind the audio system, so that a click, or its
// absence, can be measured in the mixed sound.
class BottleScreens : public BottleWorld {
protected:
    BottleScreens() { Boot(); }
    // A missing object or one without a Button also reads as false, so a disabled button is best
    // checked along with a moment when it is enabled.
    bool Interactable(const std::string& path) {
        engine::SceneObject* o = FindAny(path);
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable;
    }
    // Counts medium impacts since the recording began, so a test that compares exact numbers must
    // cause no others.
    int Impacts() const { return int(std::count(record.events.begin(), record.events.end(), "impact:Medium")); }
};

class Listening : public BottleScreens {
protected:
    // The raw pointer is taken before the device is moved into the audio system, which owns it
    // from then on. The music is stopped because it would drown the silence that the tests
    // measure.
    Listening() {
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        device->Open(engine::AudioSystem::GetMixer());
        recorder = device.get();
        engine::AudioSystem::SetDevice(std::move(device));
        AudioManager::Instance()->musicSource->Stop();
    }
    // Runs before the base fixtures are torn down and takes the device away from the audio system.
    // The recorder pointer must not be used after this.
    ~Listening() override { engine::AudioSystem::SetDevice(nullptr); }
    // Pumping moves the mixer forward, so each call hears only what follows the previous one. The
    // result is the largest absolute sample in that stretch.
    float PeakOfNext(float seconds) {
        const int n = int(seconds * engine::kAudioSampleRate);
        const float* out = recorder->Pump(n);
        float peak = 0;
        for (int i = 0; i < n; ++i) peak = std::max(peak, std::fabs(out[i]));
        return peak;
    }
    engine::RecordingAudioDevice* recorder = nullptr;
};

}  // namespace

TEST_F(Listening, TheCarouselStopsAtItsEndsAndAPressPastTheLastDoesNothingNotEvenAClick) {
    ASSERT_EQ(home->gunItems.size(), home->gunAsset->dataList.size() - 1) << "all guns but the flame thrower";
    for (auto& item : home->gunItems) EXPECT_NE(item->data.gunType, GunType::NOT_A_FLAMETHROWER);
    EXPECT_FALSE(Interactable("ScreenHomeGunBottle/btnLeft"));
    EXPECT_TRUE(Interactable("ScreenHomeGunBottle/btnRight"));
    const int last = int(home->gunItems.size()) - 1;
    // Goes from the first gun to the last, which takes one press fewer than there are guns, and
    // waits 0.7 s each time for the strip to settle.
    for (int i = 0; i < last; ++i) {
        ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnRight"));
        RunSeconds(0.7f);
    }
    EXPECT_EQ(home->indexCurrentGun, last);
    EXPECT_FALSE(Interactable("ScreenHomeGunBottle/btnRight"));
    EXPECT_TRUE(Interactable("ScreenHomeGunBottle/btnLeft")) << "the way back stays open on the last gun";
    EXPECT_EQ(home->weapon->data.gunName, home->gunItems.back()->data.gunName) << "the display gun is the one in view";

    const float strip = home->content->LocalPosition().x;
    // Plays out what is left of the earlier clicks, so that they are not heard in the next
    // measurement.
    PeakOfNext(1.0f);
    // The button is disabled here, so the method is called directly to show that it refuses the
    // move by itself.
    home->BtnRight();
    RunFrames(3);
    EXPECT_LT(PeakOfNext(0.05f), 1e-3f) << "no click";
    EXPECT_EQ(home->content->LocalPosition().x, strip);
    EXPECT_EQ(home->indexCurrentGun, last);
    // A move that is allowed must be heard, which proves that the silence before it was not just a
    // deaf recorder.
    home->BtnLeft();
    RunFrames(3);
    EXPECT_GT(PeakOfNext(0.05f), 1e-3f) << "a move clicks";
}

TEST_F(BottleScreens, DemoShotsOfTheDisplayGunNeverEmptyItsMagazine) {
    Weapon* display = home->weapon.Get();
    ASSERT_NE(display, nullptr);
    const int full = display->data.gunConfig.maxBullet;
    // Four shots more than the magazine holds: a gun that used up its rounds would run dry before
    // the loop ends.
    for (int i = 0; i < full + 4; ++i) {
        ASSERT_TRUE(Tap("ScreenHomeGunBottle/FireEventBottle"));
        RunFrames(8);
    }
    // One impact for each tap shows that the shots were really fired, so the full magazine below
    // is not due to ignored touches.
    EXPECT_EQ(Impacts(), full + 4);
    EXPECT_EQ(display->bulletCout, full);
}

TEST_F(BottleScreens, TheRunIsPlayedWithTheGunInViewAndTheGameScreenShowsItsRounds) {
    ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnRight"));
    RunSeconds(0.7f);
    ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnRight"));
    RunSeconds(0.7f);
    // Two presses from the first gun lead to index 2. This is a reference into the home's item,
    // which is still read after the run has started.
    const GunData& chosen = home->gunItems[2]->data;
    StartRun();
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->data.gunName, chosen.gunName);
    auto* gun = dynamic_cast<Gun*>(Held());
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->bulletPf->name, "BulletBottle") << "its projectiles are the field's";
    const std::string count = "ScreenInGameGunBottle/btnGroup/bulletUi/objBulletUi/tmpCout";
    EXPECT_EQ(TextOf(count), "x" + std::to_string(chosen.gunConfig.maxBullet));
    Fire();
    EXPECT_EQ(TextOf(count), "x" + std::to_string(chosen.gunConfig.maxBullet - 1));

    GoHome();
    EXPECT_TRUE(home->isShowing);
    EXPECT_EQ(Held(), nullptr) << "the gun is put away";
    EXPECT_FALSE(manager->GetSceneObject().ActiveSelf());
}

TEST_F(BottleScreens, AnEmptiedMagazineOpensTheReloadPopupWhichGivesTheRoundsAndTouchesBack) {
    // With no bottle in the gun's line the shots all miss, so neither a cleared level nor a red
    // bottle's popup gets in before the magazine is empty.
    UseLevels(List({Parked({}, {{"green", 1.0f}})}));
    StartRun();
    const int full = Held()->data.gunConfig.maxBullet;
    for (int i = 0; i < full; ++i) Fire();
    EXPECT_EQ(Held()->bulletCout, 0);
    EXPECT_FALSE(game->cvGroup->blocksRaycasts) << "the dry gun stops the screen's touches";
    // The popup comes with a delay after the last round, and the screen takes no touches in the
    // meantime.
    RunSeconds(1.3f);
    ASSERT_TRUE(PopupShown());
    EXPECT_EQ(popup->txtTitle->text, LocalizedText::Get("gun_out_of_ammo"));
    ASSERT_TRUE(Tap("PopupOutOfBullet/tfContent/btnClose"));
    RunSeconds(1.0f);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Held()->bulletCout, full);
    EXPECT_TRUE(game->cvGroup->blocksRaycasts);
    Fire();
    EXPECT_EQ(Held()->bulletCout, full - 1);
}

TEST_F(BottleScreens, TheRatingPopupIsOfferedOnceOnTheFirstReturnHome) {
    StartRun();
    GoHome();
    EXPECT_TRUE(Visible("RateUs/Panel/btnRate"));
    // The stored number goes on counting after the offer: 2 on the first return and 3 on the
    // second, when the popup stays away.
    EXPECT_EQ(E().Prefs().GetInt("show_rate"), 2);
    ASSERT_TRUE(Tap("RateUs/Panel/btnClose"));
    RunSeconds(0.5f);
    StartRun();
    GoHome();
    EXPECT_FALSE(Visible("RateUs/Panel/btnRate"));
    EXPECT_EQ(E().Prefs().GetInt("show_rate"), 3);
}

TEST_F(BottleScreens, BackLeadsFromTheGameToTheHomeAndFromTheHomeToTheMainMenu) {
    StartRun();
    Back();
    RunFrames(2);
    EXPECT_TRUE(home->isShowing);
    EXPECT_FALSE(game->isShowing);
    ASSERT_TRUE(Visible("RateUs/Panel/btnClose")) << "the first return home offers the rating";
    // With the popup open, this press is spent on closing it and the scene stays. The next press
    // is the one that leaves for the main menu.
    Back();
    RunSeconds(0.5f);
    EXPECT_FALSE(Visible("RateUs/Panel/btnClose")) << "the key closes the popup first";
    EXPECT_EQ(E().ActiveScene()->Name(), "Gunbottle");
    Back();
    RunFrames(3);
    ASSERT_NE(E().ActiveScene(), nullptr);
    EXPECT_EQ(E().ActiveScene()->Name(), "MainScene");
}

TEST_F(BottleScreens, ADamagedSettingsRecordAndBestScoreAreReportedAndTheSceneStartsFromDefaults) {
    // Both records are spoiled on disk before the relaunch, and the log capture is set up before
    // it too, because the reports are written during launch.
    std::ofstream(DataDir() + "/DataBombUser.json") << "{ not json";
    E().Prefs().SetInt("HightScore", -7);
    E().Prefs().Save();
    engine::LogCapture log;
    Relaunch();
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/DataBombUser.json.corrupt")) << "kept aside";
    EXPECT_TRUE(log.Contains("\"HightScore\" holds -7"));
    EXPECT_EQ(TextOf("ScreenHomeGunBottle/txtHightScore"), "Best: 0");
    ASSERT_TRUE(Tap("ScreenHomeGunBottle/btnSettings"));
    for (const char* t : {"toggleMusic", "toggleSound", "toggleHaptic", "toggleEffect", "toggleFlash"}) {
        // Adding 6 to the pointer skips the word "toggle", so "toggleMusic" gives the path
        // RowMusic/toggleMusic.
        engine::SceneObject* o = FindAny(std::string("PopupSettingBottle/Panel/Row") + (t + 6) + "/" + t);
        ASSERT_NE(o, nullptr) << t;
        EXPECT_TRUE(o->GetComponent<engine::Toggle>()->IsOn()) << t << " rebuilt with its default";
    }
}

TEST_F(BottleScreens, TheResultPopupsReplayOrLeadToTheGunSimulatorsHome) {
    // The result is announced straight to the game manager, since the popups are under test here
    // and not the way a run is won or lost.
    GameManager::Instance()->OnLoss();
    RunFrames(1);
    ASSERT_TRUE(Visible("PopupLose/Panel/btnReplay"));
    ASSERT_TRUE(Tap("PopupLose/Panel/btnReplay"));
    EXPECT_FALSE(Visible("PopupLose/Panel/btnReplay"));
    EXPECT_EQ(E().ActiveScene()->Name(), "Gunbottle");

    GameManager::Instance()->OnWin();
    RunFrames(1);
    ASSERT_TRUE(Tap("PopupWin/Panel/btnNext"));
    RunFrames(4);
    ASSERT_EQ(E().ActiveScene()->Name(), "MainScene");
    // This local hides the fixture's home, which points to a screen of the bottle scene that has
    // just been left. The UI manager is asked for again for the same reason.
    auto* home = UIManager::Instance()->FindScreen("ScreenHome");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isShowing);
}
