/*
 * Drives the app's scenes with taps and timed frames and checks which screens show, what is stored
 * and what keeps running across scene loads. Preferences that steer start-up are set before
 * BootMainScene, since the first screen depends on them. Reboot stands for a new launch: stored
 * values survive it, and so does the language selection, which is static in Localization and has
 * to be reset by hand. The locale table test at the end of the language checks needs no world and
 * loads the tables itself.
 */
#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "data/DataManager.h"
#include "engine/world/Camera.h"
#include "services/AdsManager.h"
#include "services/HouseAdView.h"
#include "services/ModeServices.h"
#include "shell/BGFit.h"
#include "shell/LanguageStore.h"
#include "shell/PopupSetting.h"
#include "shell/ScreenLanguage.h"
#include "shell/ScreenSelectMode.h"
#include "shell/TextAnim.h"
#include "tests/services/ServicesWorld.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

using namespace propbox;

namespace {
class Shell : public services_test::ServicesWorld {
protected:
    // The manager is looked up on each call, so no helper holds a pointer from before a Reboot or
    // a scene load.
    ScreenBase* Screen(const char* name) { return UIManager::Instance()->GetScreen(name); }
    // A name without a screen reads as not showing.
    bool Showing(const char* name) { return Screen(name) && Screen(name)->isShowing; }
    // The index goes unchecked into toggleList, so i must be below the number of entries.
    toggleLang* Entry(int i) { return UIManager::Instance()->GetScreen<ScreenLanguage>()->toggleList[size_t(i)].Get(); }
};
}  // namespace

TEST_F(Shell, EveryLaunchOpensOnTheLanguageScreenAndRestoresTheStoredLanguage) {
    // 3 differs from the default language 0, so the change after 0.1 s can be seen.
    engine::Localization::Select(3);
    BootMainScene();
    // The default of -1 tells a missing key from a stored 0: start-up itself must have written the
    // 0.
    EXPECT_EQ(E().Prefs().GetInt("Tutorials", -1), 0);
    EXPECT_TRUE(Showing("ScreenLanguage"));
    EXPECT_FALSE(Showing("ScreenSelectMode"));
    EXPECT_EQ(engine::Localization::SelectedIndex(), 3) << "the stored language comes 0.1 s after start-up";
    RunSeconds(0.1f);
    EXPECT_EQ(engine::Localization::SelectedIndex(), 0) << "a fresh install has language 0";

    ASSERT_GE(engine::Localization::Locales().size(), 6u);
    ASSERT_TRUE(Tap("ScreenLanguage/toggleLang[2]"));
    EXPECT_EQ(engine::Localization::SelectedIndex(), 2);
    EXPECT_EQ(LanguageStore::ReadStored(E()), 2) << "saved at once";
    // Exactly one dot may be active: entry 2 has iconActive, the other five iconDisabled.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Entry(i)->dot->sprite, i == 2 ? Entry(i)->iconActive : Entry(i)->iconDisabled) << i;
    EXPECT_TRUE(Script("expect-text ScreenLanguage/Title " + engine::Localization::Locales()[2].strings.at("language_title")))
        << lastScriptError;
    ASSERT_TRUE(Tap("ScreenLanguage/toggleLang[2]")) << "the selected entry may be pressed again";
    EXPECT_EQ(engine::Localization::SelectedIndex(), 2);

    Reboot();
    // Without this the selection would still be 2 from before the reboot, and the check below
    // would pass even if nothing were restored.
    engine::Localization::Select(0);
    BootMainScene();
    // Just past the 0.1 s after which the stored language is applied.
    RunSeconds(0.12f);
    EXPECT_EQ(engine::Localization::SelectedIndex(), 2);
    EXPECT_TRUE(Showing("ScreenLanguage"));
    EXPECT_EQ(Entry(2)->dot->sprite, Entry(2)->iconActive) << "the screen marks the stored language when shown";

    Reboot();
    // Set between Reboot and BootMainScene, because the choice of first screen is made during the
    // boot.
    E().Prefs().SetInt("Tutorials", 1);
    BootMainScene();
    EXPECT_TRUE(Showing("ScreenSelectMode")) << "a stored 1 opens the main menu";
}

TEST_F(Shell, NextGoesOnToTheMainMenuInsideTheInterstitialsCompletion) {
    struct Case { const char* name; bool doneAds, paused, quiet; bool ad; };
    // Each of the first three cases misses one condition: no interstitial made due,
    // doneAdsInterval false, or the pacing put back to its starting state. The fourth meets them
    // all and is the one that shows an ad.
    for (const Case& c : {Case{"fresh install", false, false, false, false}, Case{"inside the pause", true, true, false, false},
                          Case{"just started, the action in an earlier launch", true, false, true, false},
                          Case{"an interstitial is due", true, false, false, true}}) {
        SCOPED_TRACE(c.name);
        Reboot();
        BootMainScene();
        RunSeconds(1);   // the house ads load
        if (c.doneAds) InterstitialsDueNow();
        // Has to come after InterstitialsDueNow, whose effect on the pacing it undoes.
        if (c.quiet) AdsManager::Instance()->pacing = {};   // the app's own quiet start
        AdsManager::Instance()->doneAdsInterval = !c.paused;
        ASSERT_TRUE(Tap("ScreenLanguage/btnNext"));
        // With an ad the page change waits: the language screen stays until the ad is closed, and
        // only then does the menu replace it.
        EXPECT_EQ(Showing("ScreenSelectMode"), !c.ad);
        EXPECT_EQ(Showing("ScreenLanguage"), c.ad);
        EXPECT_EQ(Visible("HouseAdInterstitial"), c.ad);
        if (!c.ad) continue;
        RunSeconds(3.1f);
        ASSERT_TRUE(Tap("HouseAdInterstitial/btnClose"));
        RunFrames(2);
        EXPECT_TRUE(Showing("ScreenSelectMode"));
        EXPECT_FALSE(Showing("ScreenLanguage"));
    }
}

TEST_F(Shell, TheMainMenuOffersExactlyTheModesAndTabsTheAppHas) {
    E().Prefs().SetInt("Tutorials", 1);
    BootMainScene();
    UIManager* ui = UIManager::Instance();
    // A screen counts as present if it is already in the UI or if the prefab asset can supply it;
    // a collection page not opened yet may exist only as a prefab.
    auto has = [&](const char* s) { return ui->FindScreen(s) || (ui->prefabAsset && ui->prefabAsset->getScreenByName(s)); };
    const std::pair<const char*, const char*> modes[] = {{"btnTimeBomb", "ScreenBombCollection"},
                                                         {"btnRealGun", "ScreenGunCollection"},
                                                         {"btnLightSaber", "ScreenLightSaberCollection"},
                                                         {"btnElectronicTouch", "ScreenStunGunCollection"}};
    // Compares the two answers instead of expecting true, so a mode without its screen must hide
    // its button, and a mode with one must show it.
    for (auto& [button, screen] : modes)
        EXPECT_EQ(Visible(std::string("ScreenSelectMode/") + button), has(screen)) << button;
    const std::pair<const char*, const char*> tabs[] = {
        {"btnGun", "MainScene"}, {"btnBomb", "Mode1"}, {"btnMine", "Mode2"}, {"btnBottle", "Gunbottle"}};
    for (auto& [tab, scene] : tabs)
        EXPECT_EQ(Visible(std::string("ScreenSelectMode/UiSelectMode/") + tab), E().HasScene(scene)) << tab;
    // The loop above would also accept a missing scene with a hidden tab; this demands the gun tab
    // outright.
    EXPECT_TRUE(Visible("ScreenSelectMode/UiSelectMode/btnGun"));

    auto* menu = UIManager::Instance()->GetScreen<ScreenSelectMode>();
    EXPECT_TRUE(menu->IEShiny.IsRunning());
    ASSERT_TRUE(Tap("ScreenSelectMode/btnLanguage"));
    EXPECT_TRUE(Showing("ScreenLanguage"));
    EXPECT_FALSE(Showing("ScreenSelectMode"));
    EXPECT_FALSE(menu->IEShiny.IsRunning()) << "leaving the menu stops the shine";
    EXPECT_FALSE(Visible("ScreenSelectMode/UiSelectMode")) << "the tab bar belongs to the menu page";
    UIManager::Instance()->ShowScreen("ScreenSelectMode");
    EXPECT_TRUE(menu->IEShiny.IsRunning());
}

TEST_F(Shell, TabDotsShowForAOneAndATabPressMovesItsKeyOnAndLoadsItsScene) {
    // The dot keys are stored before the boot so that the tab bars find them: 1 shows a dot, 3
    // does not.
    E().Prefs().SetInt("Tutorials", 1);
    E().Prefs().SetInt("noti_gun", 1);
    E().Prefs().SetInt("noti_bomb", 3);
    E().Prefs().SetInt("noti_mine", 1);
    BootMainScene();
    EXPECT_TRUE(Visible("ScreenSelectMode/UiSelectMode/btnGun/notiGun"));
    // This bar belongs to GameManager and is a different object from the one inside
    // ScreenSelectMode that is tapped further down.
    UiSelectMode* homeBar = GameManager::Instance()->uiSelectMode.Get();
    ASSERT_NE(homeBar, nullptr);
    EXPECT_FALSE(homeBar->GetSceneObject().ActiveInHierarchy()) << "hidden until a home screen shows it";
    homeBar->Show(true);
    EXPECT_TRUE(homeBar->notiGun->ActiveSelf());
    // The bomb dot is optional in this bar, so it is checked only if it exists.
    if (homeBar->notiBomb) {
        EXPECT_FALSE(homeBar->notiBomb->ActiveSelf()) << "3 has gone past 1: no dot";
    }
    EXPECT_EQ(homeBar->notiMine->ActiveSelf(), true);
    homeBar->Show(false);

    ScreenBase* before = Screen("ScreenSelectMode");
    ASSERT_TRUE(Tap("ScreenSelectMode/UiSelectMode/btnGun"));
    RunFrames(3);
    EXPECT_EQ(Screen("ScreenSelectMode"), before) << "the tab of the scene already shown does nothing";
    // Pressing the tab of the current scene leaves its key at 1 too, whereas btnMine below moves
    // its key from 1 to 2.
    EXPECT_EQ(E().Prefs().GetInt("noti_gun"), 1);

    ASSERT_TRUE(Tap("ScreenSelectMode/UiSelectMode/btnMine"));
    // Checked before more frames run: the press itself moves the key on, while the scene change is
    // given three frames.
    EXPECT_EQ(E().Prefs().GetInt("noti_mine"), 2);
    RunFrames(3);
    EXPECT_EQ(E().ActiveScene()->Name(), "Mode2");
    EXPECT_FALSE(FindAny("Canvas/ScreenMenu/UiSelectMode/btnMine")->GetComponent<engine::Button>()->interactable)
        << "in the minesweeper its own tab is the selected one";
}

TEST_F(Shell, ComingBackToTheMainSceneShowsTheMenuAndTheMusicPlaysOn) {
    BootMainScene();
    ASSERT_TRUE(Showing("ScreenLanguage")) << "a launch opens on the language screen";
    RunSeconds(1);
    // These raw pointers are used again after two scene loads, which holds only because the audio
    // manager and its music source are kept across them.
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio->isInit);
    engine::AudioSource* music = audio->musicSource.Get();
    ASSERT_TRUE(music && music->IsPlaying());
    E().LoadScene("Mode2");
    RunFrames(3);
    RunSeconds(1);
    E().LoadScene("MainScene");
    RunFrames(3);
    // Next was never tapped and the test stored no Tutorials value, so the menu shows because the
    // app is already running, not because of a preference.
    EXPECT_TRUE(Showing("ScreenSelectMode")) << "back in the same run: the menu, not the language screen";
    EXPECT_FALSE(Showing("ScreenLanguage"));
    EXPECT_EQ(AudioManager::Instance(), audio) << "the running audio manager serves on";
    EXPECT_EQ(audio->musicSource.Get(), music);
    EXPECT_TRUE(music->IsPlaying()) << "the music goes on where it was, never started twice";
}

TEST_F(Shell, TheSettingsPopupShowsTheStoredSwitchesAndSavesEachChange) {
    E().Prefs().SetInt("Tutorials", 1);
    BootMainScene();
    auto* popup = UIManager::Instance()->GetPopup<PopupSetting>();
    ASSERT_NE(popup, nullptr);
    int changes = 0;
    // The listeners are added before the popup is first opened, so any change made while it fills
    // its toggles is counted.
    for (auto* t : {popup->toggleMusic.Get(), popup->toggleSound.Get(), popup->toggleHaptic.Get(),
                    popup->toggleEffect.Get(), popup->toggleFlash.Get()})
        t->onValueChanged.AddListener([&](bool) { ++changes; });
    ASSERT_TRUE(Tap("ScreenSelectMode/btnSettings"));
    EXPECT_EQ(changes, 0) << "all stored on, all authored on: nothing fires";

    ASSERT_TRUE(Tap("PopupSetting/toggleMusic"));
    ASSERT_TRUE(Tap("PopupSetting/toggleHaptic"));
    DataBombUser* settings = DataManager::Instance()->GetData<DataBombUser>();
    EXPECT_FALSE(settings->HasMusic());
    EXPECT_FALSE(AudioManager::Instance()->isMusicOn);
    EXPECT_FALSE(settings->HasVibration());
    // Reads the save store rather than the live settings object, which proves that the tap wrote
    // the change out.
    auto saved = E().Saves().Load("DataBombUser");
    ASSERT_TRUE(saved);
    EXPECT_FALSE((*saved)["isMusicOn"].get<bool>()) << "each change is saved at once";
    ASSERT_TRUE(Tap("PopupSetting/btnClose"));
    EXPECT_FALSE(Visible("PopupSetting/btnClose"));

    // Changes the data behind the closed popup. On opening, music and haptic already match their
    // stored off state and only sound goes from on to off, so exactly one listener call is
    // expected, and that change is what switches the audio.
    settings->SetSound(false);
    // The two taps above were counted as well, so the count starts again from 0.
    changes = 0;
    EXPECT_TRUE(AudioManager::Instance()->isSoundOn) << "the sound switch reaches the audio only through the popup";
    ASSERT_TRUE(Tap("ScreenSelectMode/btnSettings"));
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(AudioManager::Instance()->isSoundOn);
    EXPECT_FALSE(popup->toggleSound->IsOn());
}

TEST_F(Shell, CaptionsCycleInOrderAndBackgroundsFitTheCamera) {
    struct Case { std::vector<std::string> captions; std::vector<std::string> seen; };
    for (const Case& c : {Case{{"one"}, {"one", "one", "one", "one"}},
                          Case{{"a", "b", "c"}, {"a", "b", "c", "a"}}}) {
        Reboot();
        E().BeginBatch();
        engine::SceneObject& o = E().CreateUIObject("Caption");
        auto& text = o.AddComponent<engine::Text>();
        auto& anim = o.AddComponent<TextAnim>();
        anim._contents = c.captions;
        // Equal bounds leave 1 s as the only possible interval, which makes the sampling below
        // predictable.
        anim.minInterval = anim.maxInterval = 1;
        E().EndBatch();
        std::vector<std::string> seen;
        // Samples fall just after 0, 1, 2 and 3 s. With captions a, b, c the fourth sample is a
        // again, so the wrap-around is covered; a single caption simply repeats.
        for (int i = 0; i < 4; ++i) {
            RunFrames(2);
            seen.push_back(text.text);
            RunSeconds(1);
        }
        EXPECT_EQ(seen, c.seen);
    }

    Reboot();
    // The aspect is 500 / 1000 = 0.5, and 0.5 times the orthographicSize of 10 gives 5, the scale
    // expected on x and y. The depth scale stays 1.
    E().SetScreenSize(500, 1000);
    engine::SceneObject& cam = E().CreateObject("Main Camera");
    // The camera is tagged before the background is created and before the first frame, so it is
    // in place when BGFit does its work.
    cam.SetTag("MainCamera");
    cam.AddComponent<engine::Camera>().orthographicSize = 10;
    auto& fit = E().CreateObject("Background").AddComponent<BGFit>();
    RunFrames(1);
    engine::Vector3 s = fit.GetTransform().LocalScale();
    EXPECT_NEAR(s.x, 5, 1e-4);
    EXPECT_NEAR(s.y, 5, 1e-4);
    EXPECT_EQ(s.z, 1);
}

TEST(LocaleTables, SixOrMoreLanguagesEnglishFirstEachWithEveryKeyOfEnglish) {
    // No scene is booted in this test, so the static tables have to be filled here first.
    scenes::EnsureLocales();
    const auto& locales = engine::Localization::Locales();
    ASSERT_GE(locales.size(), 6u);
    EXPECT_EQ(locales[0].code, "en");
    for (const engine::Locale& l : locales) {
        // Holding every English key and having the same number of keys together mean the key sets
        // are equal; either check alone would let a difference through.
        for (const auto& [key, text] : locales[0].strings) EXPECT_TRUE(l.strings.count(key)) << l.code << " lacks " << key;
        EXPECT_EQ(l.strings.size(), locales[0].strings.size()) << l.code << " has keys English lacks";
    }
}

TEST_F(Shell, TheStoredSoundAndMusicSwitchesHoldFromTheStartAndThroughAReload) {
    BootMainScene();
    RunSeconds(0.5f);
    // In the running app a setter does not reach the audio, as the settings test shows; here the
    // values must take effect through the next start-up.
    DataManager::Instance()->GetData<DataBombUser>()->SetSound(false);
    DataManager::Instance()->GetData<DataBombUser>()->SetMusic(false);
    Reboot();
    BootMainScene();
    RunSeconds(0.5f);
    AudioManager* audio = AudioManager::Instance();
    ASSERT_TRUE(audio->isInit);
    EXPECT_FALSE(audio->isSoundOn) << "off before the settings popup is ever opened";
    EXPECT_FALSE(audio->isMusicOn);
    // Checks the source itself, since the flag alone would not show that the music is silent.
    EXPECT_TRUE(audio->musicSource->Mute());
    E().LoadScene("MainScene");
    RunFrames(3);
    EXPECT_FALSE(AudioManager::Instance()->isSoundOn) << "a reload of the main scene keeps the switch";
    EXPECT_FALSE(AudioManager::Instance()->isMusicOn);
}

TEST_F(Shell, AHouseAdsCallToActionClosesTheAdDropsTheAskingPagesContinuationAndOpensThePromotedMode) {
    E().Prefs().SetInt("Tutorials", 1);
    BootMainScene();
    InterstitialsDueNow();
    // Creatives may lead to two places: MainScene needs the "gun" mode registered, any other scene
    // the "minesweeper" mode.
    for (const HouseCreative& c : HouseCreatives())
        EXPECT_TRUE(E().HasScene(c.scene) && ModeRegistry::Get().Find(c.scene == "MainScene" ? "gun" : "minesweeper"))
            << "only registered modes are promoted: " << c.id;
    // Equal counts tie the creatives to the registered promotions, so a mode cannot be promoted
    // without a creative.
    EXPECT_EQ(HouseCreatives().size(), ModeRegistry::Get().Promotions().size());
    RunSeconds(1.5f);   // the house ads load
    ASSERT_TRUE(Showing("ScreenSelectMode"));
    int done = 0;
    // Lifts the pause between ads; with false no interstitial would open and the continuation
    // would have no ad to wait for.
    AdsManager::Instance()->doneAdsInterval = true;
    // The menu asks, as a page's back button does: its continuation would show another page.
    ModeServices::ShowAdUnit(*UIManager::Instance()->GetScreen("ScreenSelectMode"), [&] {
        // Counts runs of the continuation, which must stay at 0 when the ad is left through its
        // call to action.
        ++done;
        UIManager::Instance()->ShowScreen("ScreenLightSaberCollection");
    }, "back_gun");
    RunFrames(2);
    ASSERT_TRUE(Tap("HouseAdInterstitial/Creative/btnCallToAction"));
    RunFrames(3);
    EXPECT_EQ(done, 0) << "the ad's destination wins over the asking page's continuation";
    EXPECT_FALSE(Visible("HouseAdInterstitial"));
    // HasInstance comes first because the other scene may have no UIManager, and Showing goes
    // straight through Instance().
    const bool gun = UIManager::HasInstance() && E().ActiveScene()->Name() == "MainScene" && Showing("ScreenGunCollection");
    const bool mine = E().ActiveScene()->Name() == "Mode2";
    // The test does not fix which creative is shown, so either destination is accepted.
    EXPECT_TRUE(gun || mine) << "the promoted mode opens";
    if (gun) {
        EXPECT_FALSE(Showing("ScreenSelectMode"));
        EXPECT_FALSE(Showing("ScreenLightSaberCollection")) << "one screen shows, the promoted one";
    }
}
