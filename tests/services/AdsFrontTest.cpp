/*
 * Drives the ad fronts through a scripted network and checks what becomes of the action handed
 * over with each request. A test calls Launch, asks for an ad with a continuation, then plays the
 * network's part by firing the fake ad's events (hidden, displayFailed, rewardReceived, clicked,
 * revenuePaid) and counts the runs. RunSeconds moves time on, which is how load retries, the
 * reward's short wait and the pauses between ads are measured. Reboot begins a new launch within
 * one test while saved preferences stay; Launch must follow it before the fronts are used again,
 * because it makes them anew.
 */
#include <functional>

#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/ModeServices.h"
#include "services/Purchases.h"
#include "services/RemoteConfigControl.h"
#include "services/SecondNetworkAdsManager.h"
#include "tests/services/ServicesWorld.h"
#include "ui/ScreenBase.h"
#include "tests/support/OwnerGoes.h"

using namespace propbox;
using services_test::FakeAd;
using services_test::FakeNetwork;

namespace {
// The members are public and two inherited ones are re-exported because the case tables below hold
// lambdas that reach the fixture from outside, through an AdsFront&. Two names are easily
// confused: `network` is the device's connection, with its reachable flag, while `net` is the
// scripted ad network.
class AdsFront : public services_test::ServicesWorld {
public:
    using ServicesWorld::network;
    using TestWorld::RunSeconds;

    // The fronts over a scripted network, without quiet times; a main action done this launch
    // as given; loads settle before returning.
    void Launch(bool doneAds = true, bool debug = false) {
        // Network, debug flag and ad unit id are all assigned before the batch ends, so a new
        // setting that the fronts need from the start belongs in here too.
        E().BeginBatch();
        net = &E().CreateObject("Network").AddComponent<FakeNetwork>();
        net->fill = fill;
        rc = &E().CreateObject("RemoteConfigControl").AddComponent<RemoteConfigControl>();
        // Only the paid-impression test asks for analytics. Consent is switched off as a
        // condition, as no test here answers a consent question.
        if (analytics) E().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>().consentRequired = false;
        second = &E().CreateObject("SecondNetworkAdsManager").AddComponent<SecondNetworkAdsManager>();
        // The fallback front gets the same fake as the main one, so `fill` governs the loads of
        // both.
        second->network = net;
        ads = &E().CreateObject("AdsManager").AddComponent<AdsManager>();
        ads->network = net;
        ads->isDebug = debug;
        ads->interstitialAdUnitId = "0123456789abcdef";
        // The fronts outlive every scene, as in the app.
        for (engine::Component* c : std::initializer_list<engine::Component*>{net, rc, second, ads})
            E().KeepAcrossLoads(c->GetSceneObject());
        E().EndBatch();
        // A test that needs the app's own quiet times puts AdPacing{} back after Launch returns;
        // doing it earlier would be overwritten here.
        ads->pacing = {0, 0, 0};
        // Without a main action in this launch an interstitial request shows nothing and runs its
        // continuation at once, so most tests want this done.
        if (doneAds) ads->SetDone();
        RunSeconds(0.5f);
    }
    // The downcasts in these three hold because each unit is made by the FakeNetwork assigned in
    // Launch. They need a Launch first, and a reference taken from them should not be kept across
    // a Reboot.
    FakeAd& Inter() { return *static_cast<FakeAd*>(ads->Interstitial()); }
    FakeAd& Reward() { return *static_cast<FakeAd*>(ads->Rewarded()); }
    FakeAd& Fallback() { return *static_cast<FakeAd*>(second->interstitialAd()); }

    FakeNetwork* net = nullptr;
    RemoteConfigControl* rc = nullptr;
    SecondNetworkAdsManager* second = nullptr;
    AdsManager* ads = nullptr;
    // Launch copies this into the new network, so it must be set before the call; a change during
    // a launch goes to net->fill instead. `analytics` is likewise read only in Launch.
    bool fill = true;
    bool analytics = false;
    // A fixture member and not a local, because a case's `play` lambda checks it halfway through
    // and sees only the fixture.
    int rewardRuns = 0;
};

// One way an interstitial request can end. runsAtOnce is the count when ShowAdUnit returns: 1 if
// no ad came up and the continuation ran inside the call, 0 if an ad is up and `after` has to end
// it. The two flags are passed on to Launch.
struct Outcome {
    const char* name;
    std::function<void(AdsFront&)> before;   // after launch, before the request
    std::function<void(AdsFront&)> after;    // what the network then reports
    int runsAtOnce;
    bool debug = false;
    bool doneAds = true;
};
}  // namespace

// Each case must end at exactly one run, whichever path it takes. For "closed" the count is 0
// after the request, 1 after hidden, and still 1 after three further events and another second.
TEST_F(AdsFront, AnInterstitialContinuationRunsExactlyOnceWhateverHappens) {
    // The trailing values are runsAtOnce, debug and doneAds, in that order: "no main action yet"
    // turns doneAds off, "test mode" turns debug on.
    const Outcome cases[] = {
        {"closed", nullptr, [](AdsFront& t) { t.Inter().events.hidden(); }, 0},
        {"fails to show", nullptr, [](AdsFront& t) { t.Inter().events.displayFailed({-5, "x"}); }, 0},
        {"no fill anywhere", [](AdsFront& t) { t.Inter().ready = t.Fallback().ready = false; }, nullptr, 1},
        {"fallback shown, then closed", [](AdsFront& t) { t.Inter().ready = false; },
         [](AdsFront& t) { t.Fallback().events.hidden(); }, 0},
        {"fallback fails to show", [](AdsFront& t) { t.Inter().ready = false; },
         [](AdsFront& t) { t.Fallback().events.displayFailed({-5, "x"}); }, 0},
        {"offline, nothing loaded", [](AdsFront& t) {
             t.network->reachable = false;
             t.Inter().ready = t.Fallback().ready = false;
         }, nullptr, 1},
        {"no main action yet", nullptr, nullptr, 1, false, false},
        {"test mode", nullptr, nullptr, 1, true},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        Reboot();
        // Set for every case, since the offline case turns it off.
        network->reachable = true;
        Launch(c.doneAds, c.debug);
        if (c.before) c.before(*this);
        int runs = 0;
        // A continuation is a pair of an owner and an action. Here the front itself is the owner,
        // so the owner outlives the ad and only the ad's outcome decides when the action runs.
        ads->ShowAdUnit({*ads, [&] { ++runs; }}, "Home");
        EXPECT_EQ(runs, c.runsAtOnce);
        // Checks both directions: with 0 runs the flag must be set, with 1 run it must already be
        // clear.
        EXPECT_TRUE(AppOpenAdManager::ResumeFromAds == (runs == 0)) << "inside an ad flow exactly while one is up";
        if (c.after) c.after(*this);
        EXPECT_EQ(runs, 1);
        // Late or repeated callbacks of either network never run it again.
        Inter().events.hidden();
        Inter().events.displayFailed({-5, "x"});
        Fallback().events.hidden();
        RunSeconds(1);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(AppOpenAdManager::ResumeFromAds);
    }
}

// The action is tied to the reward event and not to the close, so closing early or failing to show
// pays nothing. Toasts appear only when no video is loaded, and being offline adds a second one.
TEST_F(AdsFront, ARewardedActionRunsOnlyOnTheRewardAndOnlyOnce) {
    struct Case {
        const char* name;
        std::function<void(AdsFront&)> play;
        int rewards;
        std::vector<std::string> toasts;
    };
    const Case cases[] = {
        {"watched to the end", [](AdsFront& t) {
             t.Reward().events.rewardReceived();
             t.RunSeconds(0.1f);
             EXPECT_EQ(t.rewardRuns, 0) << "the reward waits 0.2 s of real time";
             // 0.1 + 0.15 = 0.25 s is past the 0.2 s wait, so the action is due before the close
             // arrives.
             t.RunSeconds(0.15f);
             t.Reward().events.hidden();
         }, 1, {}},
        {"closed before the reward", [](AdsFront& t) {
             t.Reward().events.hidden();
             // The next interstitial's close must not hand the reward out after all.
             int done = 0;
             t.ads->ShowAdUnit({*t.ads, [&] { ++done; }}, "Home");
             t.Inter().events.hidden();
             EXPECT_EQ(done, 1);
         }, 0, {}},
        {"fails to show", [](AdsFront& t) { t.Reward().events.displayFailed({-5, "x"}); }, 0, {}},
        {"not loaded, online", [](AdsFront& t) { t.Reward().ready = false; }, 0, {"toast:Ads not ready yet!"}},
        {"not loaded, offline", [](AdsFront& t) {
             t.Reward().ready = false;
             t.network->reachable = false;
         }, 0, {"toast:Ads not ready yet!", "toast:No internet connection!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reboot();
        // Toasts and the run counter are cleared per case so that one case's results cannot count
        // for the next.
        record.events.clear();
        network->reachable = true;
        rewardRuns = 0;
        Launch();
        // A request that finds no video shows its toasts at once; prepare that before asking.
        bool missing = std::string(c.name).rfind("not loaded", 0) == 0;
        if (missing) c.play(*this);
        ads->ShowRewardVideo({*ads, [&] { ++rewardRuns; }}, "");
        if (!missing) c.play(*this);
        // One second outlasts the reward's 0.2 s wait, so an action wrongly left pending would
        // show up in the count.
        RunSeconds(1);
        EXPECT_EQ(rewardRuns, c.rewards);
        // The whole list is compared, so the cases with an empty list also prove that no toast
        // appeared.
        EXPECT_EQ(record.events, c.toasts);
    }
}

// No time passes between the requests and the checks, so both actions must have run inside their
// calls.
TEST_F(AdsFront, TestModeGrantsEveryRewardAtOnceAndShowsNoInterstitial) {
    Launch(true, true);
    int rewards = 0, done = 0;
    ads->ShowRewardVideo({*ads, [&] { ++rewards; }}, "");
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "Home");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Inter().shows.empty());
    EXPECT_TRUE(Reward().shows.empty());
}

TEST_F(AdsFront, InterstitialsWaitForTheFirstMainActionThenKeepTheirPause) {
    Launch(false);
    rc->ads_interval_android = 40;
    int done = 0;
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "back_gun");
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Inter().shows.empty()) << "no interstitial before a main action";

    // No time is run between this and the reboot, so the saved value does not depend on a later
    // frame.
    ads->SetDone();
    Reboot();
    EXPECT_EQ(E().Prefs().GetInt("done_ads"), 1) << "SetDone saves at once";
    Launch(true);
    // Set again because Launch has made a new RemoteConfigControl, which does not carry the 40
    // given to the last one.
    rc->ads_interval_android = 40;
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "back_gun");
    ASSERT_EQ(Inter().shows, std::vector<std::string>{"back_gun"}) << "the first one needs no pause";
    // The ad stays up for 2 s to tell a pause counted from the close from one counted from the
    // show. At the 39.5 s check below, 41.5 s have passed since the show, so counting from there
    // would let the ad through.
    RunSeconds(2);
    Inter().events.hidden();
    EXPECT_EQ(done, 2);

    RunSeconds(1);   // a new interstitial is loaded 0.5 s after the close
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "reload_gun");
    EXPECT_EQ(done, 3) << "inside the pause the completion runs without an ad";
    EXPECT_EQ(Inter().shows.size(), 1u);
    RunSeconds(38.5f);
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "reload_gun");
    EXPECT_EQ(Inter().shows.size(), 1u) << "39.5 s after the close: still paused";
    RunSeconds(1);
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "reload_gun");
    EXPECT_EQ(Inter().shows.size(), 2u) << "40 s after the close the pause is over";
    Inter().events.hidden();

    // A granted reward starts a pause too.
    RunSeconds(41);
    // The 41 s just run outlast the 40 s pause of the last close, so what holds the next
    // interstitial back is the rewarded video.
    ads->ShowRewardVideo({*ads, [] {}}, "");
    Reward().events.rewardReceived();
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "Home");
    EXPECT_EQ(Inter().shows.size(), 2u);
}

// The wait doubles with each failure in a row and stops growing at 64 s. The main interstitial and
// the rewarded video each keep their own attempt counter.
TEST_F(AdsFront, FailedLoadsRetryAfterTwoFourEightUpToSixtyFourSecondsAndResetOnSuccess) {
    fill = false;
    Launch();
    // The eight gaps checked add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 + 64 = 254 s, so 260 s leaves
    // room for the ninth load.
    RunSeconds(260);
    const std::vector<double>& times = Inter().loadTimes;
    ASSERT_GE(times.size(), 9u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.1) << "gap " << i;
    const std::vector<double>& rewarded = Reward().loadTimes;
    ASSERT_GE(rewarded.size(), 6u);
    // The fifth gap is 32 s, as in the interstitial's ladder.
    EXPECT_NEAR(rewarded[5] - rewarded[4], 32, 0.1);

    net->fill = true;
    // Longer than the 64 s cap, so at least one retry of each unit falls into this time and finds
    // an ad.
    RunSeconds(70);
    EXPECT_TRUE(Inter().IsReady());
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);
}

TEST_F(AdsFront, APaidImpressionIsReportedToAnalyticsAndAttributionWithItsParametersInOrder) {
    analytics = true;
    Launch();
    ads->ShowAdUnit({*ads, [] {}}, "Home");
    // The fake reports the revenue while the ad is still up; the impression events come from this
    // report and do not wait for a close.
    Inter().events.revenuePaid({"FakeNetwork", "0123456789abcdef", "INTER", "Home", 0.002});
    // The file is read right below, so the events still waiting must be written out first.
    AnalyticsManager::Instance()->Flush();
    std::vector<nlohmann::json> lines = ReadJsonLines("analytics.jsonl");
    std::vector<std::string> names;
    for (auto& l : lines) names.push_back(l["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"af_inters_logicgame", "af_inters_successfullyloaded", "ad_impression",
                                               "ad_impression_abi", "ad_revenue"}));
    ASSERT_EQ(lines.size(), 5u);
    auto keys = [](const nlohmann::json& line) {
        std::vector<std::string> k;
        for (auto it = line["parameters"].begin(); it != line["parameters"].end(); ++it) k.push_back(it.key());
        return k;
    };
    // nlohmann::json sorts keys on reading, so the order is checked in the raw text.
    std::ifstream in(DataDir() + "/analytics.jsonl");
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(raw.find(R"("parameters":{"ad_platform":"PropboxMediation","ad_source":"FakeNetwork","ad_unit_name":"0123456789abcdef","ad_format":"INTER","value":0.002,"currency":"USD"})"),
              std::string::npos);
    // The attribution line differs from the analytics one above: its fields sit under "details",
    // it adds the placement, it writes the value as the string "0.002" and not as a number, and it
    // spells the platform with a small p.
    EXPECT_NE(raw.find(R"("details":{"ad_platform":"propboxMediation","ad_source":"FakeNetwork","ad_unit_name":"0123456789abcdef","ad_format":"INTER","placement":"Home","value":"0.002","currency":"USD"})"),
              std::string::npos);
    EXPECT_EQ(keys(lines[4]), (std::vector<std::string>{"currency", "details", "mediation", "network", "revenue"}));
    EXPECT_EQ(lines[2]["service"], "analytics");
    EXPECT_EQ(lines[4]["service"], "attribution");
    EXPECT_TRUE(lines[4]["time"].is_string());
}

TEST_F(AdsFront, TheFallbackKeepsItsOwnPauseAndAReturnAfterItsNoFillCanShowAnAppOpenAd) {
    Launch();
    rc->ads_interval_android = 30;
    Inter().ready = false;
    int done = 0;
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "Home");
    EXPECT_EQ(Fallback().shows.size(), 1u);
    Fallback().events.hidden();
    RunSeconds(1);
    // The first continuation ran at the fallback's close. This one runs inside the call, since 1 s
    // is well within the 30 s pause and the main unit is not ready.
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "Home");
    EXPECT_EQ(done, 2) << "the front's own pause is not running, the fallback's is";
    EXPECT_EQ(Fallback().shows.size(), 1u);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds) << "nothing shown: the app is not inside an ad";
}

TEST_F(AdsFront, BoughtNoAdsKeepsEveryInterstitialBannerAndAppOpenAdAwayButNotRewardedOnes) {
    Launch();
    E().BeginBatch();
    auto& appOpen = E().CreateObject("AppOpenAdManager").AddComponent<AppOpenAdManager>();
    appOpen.network = net;
    appOpen.isStart = false;
    E().EndBatch();
    appOpen.LoadAd();
    second->LoadBannerAds();
    second->ShowBanner();
    RunSeconds(0.5f);
    // Banner, interstitial and app-open ad are all proved ready before the purchase, so when
    // nothing shows afterwards the purchase is the reason and not an empty network.
    ASSERT_EQ(net->banners.size(), 1u);
    ASSERT_TRUE(net->banners[0]->visible);
    ASSERT_TRUE(Inter().IsReady());
    FakeAd* openAd = net->Unit(AdFormat::AppOpen);
    ASSERT_TRUE(openAd && openAd->IsReady());
    // Kept for comparison, because Launch has already loaded this unit and the count does not
    // start at zero.
    const size_t loadsBefore = Inter().loadTimes.size();

    Purchases::GrantNoAds(E());
    EXPECT_EQ(second->bannerViewAd(), nullptr) << "the banner goes at once";
    EXPECT_FALSE(second->isBannerShowing);

    int done = 0;
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "Home");
    EXPECT_EQ(done, 1) << "the continuation runs at once";
    EXPECT_TRUE(Inter().shows.empty());
    EXPECT_TRUE(Fallback().shows.empty());
    second->ShowAdInter({*second, [&] { ++done; }});
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(Fallback().shows.empty());
    second->LoadBannerAds();
    second->ShowBanner();
    EXPECT_EQ(second->bannerViewAd(), nullptr) << "no banner is made again";
    // The fake's list still holds the entry of the banner taken away, so a count of 1 means that
    // no second one was made.
    EXPECT_EQ(net->banners.size(), 1u);
    appOpen.ShowAdIfAvailable({appOpen, [&] { ++done; }});
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(openAd->shows.empty());
    ads->LoadInterstitial();
    EXPECT_EQ(Inter().loadTimes.size(), loadsBefore) << "nothing is loaded that would never show";

    // Buying no-ads must leave this path open: the video shows although interstitials, banners and
    // app-open ads are now refused.
    ads->ShowRewardVideo({*ads, [&] { ++rewardRuns; }}, "unlock");
    EXPECT_EQ(Reward().shows.size(), 1u) << "a rewarded ad is one the user asks for";

    Reboot();   // kept in the records
    EXPECT_EQ(E().Prefs().GetInt("Noads", 0), 1);
}

// A continuation may touch its owner, so once the owner is gone it must be dropped and not run
// late. `ask` requests the ad for the owner, the owner is then ended, and `finish` lets the
// network report as if nothing had happened.
TEST_F(AdsFront, AContinuationWhoseOwnerGoesWhileTheAdShowsIsDroppedUnrun) {
    struct Case {
        const char* name;
        std::function<void(AdsFront&, engine::Component& owner, int& runs)> ask;
        std::function<void(AdsFront&)> finish;
    };
    const Case cases[] = {
        {"interstitial closed",
         [](AdsFront&, engine::Component& o, int& runs) { ModeServices::ShowAdUnit(o, [&runs] { ++runs; }, "back_gun"); },
         [](AdsFront& t) { t.Inter().events.hidden(); }},
        {"fallback interstitial closed",
         [](AdsFront& t, engine::Component& o, int& runs) {
             t.Inter().ready = false;
             ModeServices::ShowAdUnit(o, [&runs] { ++runs; }, "back_gun");
         },
         [](AdsFront& t) { t.Fallback().events.hidden(); }},
        {"rewarded video paid out",
         [](AdsFront&, engine::Component& o, int& runs) { ModeServices::ShowRewardVideo(o, [&runs] { ++runs; }, "unlock"); },
         [](AdsFront& t) {
             // Here the reward arrives after the owner has gone. In the next case it arrives
             // before, and the owner goes during the wait.
             t.Reward().events.rewardReceived();
             t.Reward().events.hidden();
         }},
        {"reward granted, its action still waiting",
         [](AdsFront& t, engine::Component& o, int& runs) {
             ModeServices::ShowRewardVideo(o, [&runs] { ++runs; }, "unlock");
             t.Reward().events.rewardReceived();   // the action waits 0.2 s of real time
         },
         [](AdsFront& t) { t.Reward().events.hidden(); }},
    };
    using testing_support::OwnerEnd;
    // Every case is paired with every way an owner can end, each pair in a launch of its own.
    for (const Case& c : cases)
        for (OwnerEnd how : testing_support::kOwnerEnds) {
            SCOPED_TRACE(std::string(c.name) + ", " + testing_support::OwnerEndName(how));
            Reboot();
            network->reachable = true;
            Launch();
            auto& owner = testing_support::MakeOwner(E());
            int runs = 0;
            c.ask(*this, owner, runs);
            testing_support::EndOwner(E(), owner, how);
            c.finish(*this);
            RunSeconds(1.0f);
            EXPECT_EQ(runs, 0);
            // These slots are static and so shared beyond a single front; an action left in one
            // could be run by a later ad's close.
            EXPECT_FALSE(AdsManager::actionFullAds || SecondNetworkAdsManager::actionFullAds) << "nothing is left waiting";
            // The front goes on: the next request runs its continuation as usual.
            auto& next = testing_support::MakeOwner(E(), "Next");
            // With neither unit ready the request has no ad to wait for, so its continuation must
            // run inside the call.
            Inter().ready = Fallback().ready = false;
            ModeServices::ShowAdUnit(next, [&runs] { ++runs; }, "Home");
            EXPECT_EQ(runs, 1);
        }
}

TEST_F(AdsFront, FollowingAnInterstitialsCallToActionDropsTheAskingPagesContinuation) {
    for (bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "fallback network" : "main network");
        Reboot();
        network->reachable = true;
        Launch();
        if (fallback) Inter().ready = false;
        // Chosen once and used for both shows below; the same unit object serves again after its
        // reload, so its list grows from 1 to 2.
        FakeAd& shown = fallback ? Fallback() : Inter();
        auto& owner = testing_support::MakeOwner(E());
        int runs = 0;
        ModeServices::ShowAdUnit(owner, [&] { ++runs; }, "back_gun");
        ASSERT_EQ(shown.shows.size(), 1u);
        // The click has to come before the close, because the close is where the continuation
        // would otherwise run.
        shown.events.clicked();
        shown.events.hidden();
        RunSeconds(0.1f);
        EXPECT_EQ(runs, 0) << "the ad's destination wins";
        // A later interstitial, closed normally, continues again.
        RunSeconds(float(RemoteConfigControl::AdsIntervalSeconds()) + 1);
        // The wait above outlasts the pause by a second, so this request gets an ad. It is closed
        // without a click, which shows that the earlier click does not carry over.
        ModeServices::ShowAdUnit(owner, [&] { ++runs; }, "back_gun");
        ASSERT_EQ(shown.shows.size(), 2u);
        shown.events.hidden();
        EXPECT_EQ(runs, 1);
    }
}

// The app's defaults keep interstitials rare: none in the first minute of a launch or after an
// app-open ad, none before a main action of this very launch, none on the way out of a page the
// user has hardly looked at, and at least 90 s between two.
TEST_F(AdsFront, InterstitialsKeepTheirDistanceFromTheStartAnAppOpenAdAndEachOther) {
    Launch(false);
    // Launch has zeroed the pacing; this brings back the default values that the test is about.
    ads->pacing = AdPacing{};
    EXPECT_EQ(RemoteConfigControl::AdsIntervalSeconds(), 90);
    int done = 0;
    // Asks for an interstitial and tells whether one showed. A shown ad is closed at once, so its
    // continuation runs and the pause starts at that moment.
    auto ask = [&](engine::Component& owner, const char* placement) {
        const size_t before = Inter().shows.size();
        ModeServices::ShowAdUnit(owner, [&] { ++done; }, placement);
        const bool shown = Inter().shows.size() > before;
        if (shown) Inter().events.hidden();
        return shown;
    };
    auto& owner = testing_support::MakeOwner(E());
    // With the main action done, the refusal that follows can only come from the first minute.
    ads->SetDone();
    EXPECT_FALSE(ask(owner, "reload_gun")) << "the first minute of the launch";
    RunSeconds(61);
    EXPECT_TRUE(ask(owner, "reload_gun"));
    EXPECT_FALSE(ask(owner, "reload_gun")) << "within the pause";
    RunSeconds(91);

    // A page's back: only after twenty seconds on it or a main action there.
    auto& page = E().CreateObject("Page").AddComponent<ScreenBase>();
    // The 91 s just run are past the 90 s pause, so from here the time spent on the page decides.
    page.OnShow();
    RunSeconds(5);
    EXPECT_FALSE(ask(page, "back_gun")) << "a page left after five seconds";
    // 5 + 16 = 21 s on the page, just over the twenty needed.
    RunSeconds(16);
    EXPECT_TRUE(ask(page, "back_gun")) << "after twenty";
    RunSeconds(91);
    // Hiding and showing the page starts its stay again from zero, so only the main action below
    // can let the ad through.
    page.OnHide();
    page.OnShow();
    ads->SetDone();
    EXPECT_TRUE(ask(page, "back_gun")) << "a main action on the page counts as a real stay";
    // Six requests were made: three showed an ad and were closed by `ask`, three were turned down
    // and ran at once.
    EXPECT_EQ(done, 6) << "every continuation ran, at once when no ad showed";

    // The first main action counts for its launch only.
    Reboot();
    network->reachable = true;
    Launch(false);
    ads->pacing = AdPacing{};
    // Past the first minute, so only the lack of a main action in this launch can hold the ad
    // back, even though done_ads was saved by the last one.
    RunSeconds(61);
    EXPECT_FALSE(ask(testing_support::MakeOwner(E()), "reload_gun")) << "an action of the last launch does not count";
}
