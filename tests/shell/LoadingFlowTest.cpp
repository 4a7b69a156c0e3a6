/*
 * Runs the start of the app from the loading scene to the main scene, frame by frame, and measures
 * how long it takes, how far the bar fills and whether the app-open ad or the consent dialog
 * appears. The remote values come from a local file and are fetched on a worker thread, so a
 * launch works with the values cached by the launch before it. Time is counted in simulated
 * frames, apart from the real-time wait for the fetch at the end of a boot.
 */
#include "scenes/Scenes.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigControl.h"
#include "services/SecondNetworkAdsManager.h"
#include "shell/LoadingControl.h"
#include "tests/services/ServicesWorld.h"

using namespace propbox;

namespace {
class LoadingFlow : public services_test::ServicesWorld {
protected:
    // Boots from the loading scene with the given remote values; returns when the main scene is
    // active or after 15 s. Records the seconds it took and the bar's fill along the way.
    void Boot(const std::string& remote, bool noAds = false) {
        // Both the remote values and the settings that point to them must be on disk before the
        // loading scene starts.
        WriteFile("rc.json", remote);
        RegisterScenes(R"({"consent": {"required": false}, "remoteConfig": {"source": "rc.json"}})", noAds);
        scenes::LoadFirst(E());
        engine::Handle<engine::Image> bar;
        // The limit is 15 * 60 = 900 frames. A boot that gets stuck leaves the loop there, and the
        // caller sees it by the scene's name.
        for (int frame = 0; frame < 15 * 60 && E().ActiveScene()->Name() == "LoadingScene"; ++frame) {
            // The loading control need not exist in the first frames, so the search is repeated
            // until its bar is found.
            if (!bar)
                if (auto* c = E().FindObjectOfType<LoadingControl>()) bar = c->fillAmount;
            if (bar) {
                // adSeen still holds the previous frame's answer here, so the frame in which the
                // ad first appears counts as before it.
                if (!adSeen) fillBeforeAd = std::max(fillBeforeAd, bar->fillAmount);
                lastFill = bar->fillAmount;
            }
            adSeen = adSeen || Visible("HouseAdAppOpen");
            RunFrames(1);
            // Adds simulated time at 60 frames a second: 6.3 s stands for about 378 frames,
            // however fast the machine runs them.
            seconds += 1.0f / 60;
        }
        // The fetch runs on a worker thread: give it the real time it needs before going on.
        ASSERT_TRUE(RunUntil([] { return RemoteConfigControl::Instance() && RemoteConfigControl::Instance()->isDataFetched; }));
    }
    // These add up over a test and Boot does not clear them, so a test that boots twice must reset
    // them in between.
    float seconds = 0, fillBeforeAd = 0, lastFill = 0;
    bool adSeen = false;
};
}  // namespace

TEST_F(LoadingFlow, TheBarFillsForSixSecondsThenTheAppOpenAdLetsTheMainSceneInAndTheBannerShows) {
    Boot(R"({"appOpenAds": 1})");
    ASSERT_EQ(E().ActiveScene()->Name(), "MainScene");
    EXPECT_NEAR(seconds, 6.3f, 0.15f) << "0.25 s, the load, 6 s of filling, then the ad's paid event";
    EXPECT_TRUE(adSeen);
    EXPECT_NEAR(fillBeforeAd, LoadingControl::kFillTarget, 1e-3) << "the tween targets 0.93, never 1";
    EXPECT_EQ(lastFill, 1) << "only the completion fills the bar";
    EXPECT_TRUE(Visible("HouseAdAppOpen/btnClose")) << "the main scene appears under the ad";
    // The start phase is over once the main scene is in, even though the ad is still open above
    // it.
    EXPECT_FALSE(AppOpenAdManager::Instance()->isStart);
    ASSERT_TRUE(Tap("HouseAdAppOpen/btnClose"));
    RunSeconds(1);
    EXPECT_FALSE(Visible("HouseAdAppOpen"));
    EXPECT_TRUE(Visible("ScreenLanguage/btnNext"));
    EXPECT_TRUE(SecondNetworkAdsManager::Instance()->isBannerShowing);
    EXPECT_TRUE(Visible("HouseAdBanner/btnClose"));

    // Coming back to the app shows the next app-open ad, unless an own ad flow is running.
    AppOpenAdManager::ResumeFromAds = true;
    // Pausing and resuming stands for leaving the app and coming back; the resume is what may
    // bring up the ad. The same pair is run with the flag set and cleared, so the flag alone makes
    // the difference.
    E().SetPaused(true);
    E().SetPaused(false);
    RunFrames(3);
    EXPECT_FALSE(Visible("HouseAdAppOpen"));
    AppOpenAdManager::ResumeFromAds = false;
    E().SetPaused(true);
    E().SetPaused(false);
    RunFrames(3);
    EXPECT_TRUE(Visible("HouseAdAppOpen"));
}

TEST_F(LoadingFlow, CachedRemoteValuesSetTheFillingTimeAndCanSwitchAppOpenAdsOff) {
    struct Case { const char* name; const char* remote; bool noAds; float seconds; bool ad; };
    // The expected times add the filling time to a fixed part of about 0.35 s: with 0 s of filling
    // only that part remains, and with 6 s it comes to roughly 6.3 s, inside the tolerance of 0.15
    // s.
    const Case cases[] = {
        {"no app-open ads", R"({"appOpenAds": 0, "time_load_startapp": 6})", false, 6.3f, false},
        {"no filling time", R"({"appOpenAds": 0, "time_load_startapp": 0})", false, 0.35f, false},
        {"a negative time keeps 6 s", R"({"appOpenAds": 0, "time_load_startapp": -1})", false, 6.3f, false},
        {"test mode", R"({"appOpenAds": 1, "time_load_startapp": 6})", true, 6.3f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first launch fetches and caches the values; the second one starts with them.
        Reboot();
        // This launch may still start with values cached by the case before, so its timing is not
        // checked.
        Boot(c.remote, c.noAds);
        Reboot();
        seconds = fillBeforeAd = lastFill = 0;
        adSeen = false;
        Boot(c.remote, c.noAds);
        ASSERT_EQ(E().ActiveScene()->Name(), "MainScene");
        EXPECT_NEAR(seconds, c.seconds, 0.15f);
        EXPECT_EQ(adSeen, c.ad);
        RunFrames(5);
        EXPECT_FALSE(Visible("HouseAdAppOpen"));
        // Switching app-open ads off by remote value leaves the banner alone; only the noAds flag
        // removes it too.
        EXPECT_EQ(SecondNetworkAdsManager::Instance()->isBannerShowing, !c.noAds);
    }
}

TEST_F(LoadingFlow, AFirstStartAsksForConsentWhenTheBarIsFullBeforeAnyAdAndNotAgainAfterAnAnswer) {
    // Registers the scenes directly and not through RegisterScenes, whose default settings would
    // turn the consent question off.
    scenes::RegisterAll(E());
    scenes::LoadFirst(E());
    RunFrames(5);
    EXPECT_EQ(E().ActiveScene()->Name(), "LoadingScene");
    EXPECT_FALSE(Visible("ConsentDialog")) << "not over the loading bar";
    bool adSeen = false;
    // Stops at the dialog or after 600 frames, which leaves room beyond the six seconds of
    // filling. Looking for the ad in each frame catches one that shows only briefly.
    for (int frame = 0; frame < 10 * 60 && !Visible("ConsentDialog"); ++frame) {
        adSeen = adSeen || Visible("HouseAdAppOpen");
        RunFrames(1);
    }
    ASSERT_TRUE(Visible("ConsentDialog/btnAccept")) << "the first thing after the loading screen";
    EXPECT_FALSE(adSeen);
    EXPECT_EQ(E().ActiveScene()->Name(), "LoadingScene");
    EXPECT_FALSE(Visible("HouseAdAppOpen")) << "no ad is even loaded before the answer";
    ASSERT_TRUE(Tap("ConsentDialog/btnAccept"));
    EXPECT_EQ(E().Prefs().GetInt("consent"), 1);
    RunSeconds(2);
    EXPECT_EQ(E().ActiveScene()->Name(), "MainScene") << "the answer lets the app go on";
    Reboot();
    scenes::RegisterAll(E());
    scenes::LoadFirst(E());
    RunFrames(5);
    EXPECT_FALSE(Visible("ConsentDialog"));
    // 8 s is longer than the whole loading phase, so the moment at which the first launch asked
    // has passed.
    RunSeconds(8);
    EXPECT_FALSE(Visible("ConsentDialog")) << "an answered question is not asked again";
}
