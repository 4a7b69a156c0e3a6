/*
 * Runs the house ad network behind both ad managers and reads the service settings that configure
 * it. The fixture connects one network to the two managers, waits for the first loads, and the
 * tests then show ads, move time forward and count callbacks and analytics lines. The settings
 * tests write JSON files into temporary folders and compare the loaded values and the captured
 * log, without the fixture.
 */
#include "data/AssetFiles.h"
#include "engine/ui/Canvas.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/HouseAdNetwork.h"
#include "services/SecondNetworkAdsManager.h"
#include "services/ServiceSettings.h"
#include "tests/services/ServicesWorld.h"

using namespace propbox;

namespace {
class HouseAds : public services_test::ServicesWorld {
protected:
    // Consent is switched off so that impressions are written at once and Lines can count them.
    // Both managers get a pointer to the same network before the batch ends, so they are connected
    // when the first frames run.
    void Launch(HouseAdSettings settings = {}) {
        E().BeginBatch();
        Events();
        E().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>().consentRequired = false;
        HouseAdNetwork& net = HouseAdNetwork::Ensure(E(), settings);
        second = &E().CreateObject("SecondNetworkAdsManager").AddComponent<SecondNetworkAdsManager>();
        second->network = &net;
        ads = &E().CreateObject("AdsManager").AddComponent<AdsManager>();
        ads->network = &net;
        E().EndBatch();
        InterstitialsDueNow();
        RunSeconds(1.2f);   // half a second per load, and the rewarded one starts 0.3 s late
    }
    // Counts the written events with this name; each comparison adds 0 or 1. The flush brings
    // buffered events into the file first.
    int Lines(const std::string& name) {
        AnalyticsManager::Instance()->Flush();
        int n = 0;
        for (auto& l : ReadJsonLines("analytics.jsonl")) n += l["name"] == name;
        return n;
    }
    AdsManager* ads = nullptr;
    SecondNetworkAdsManager* second = nullptr;
};
}  // namespace

TEST_F(HouseAds, TheInterstitialOffersItsCloseControlAfterThreeSecondsAndClosingContinuesOnce) {
    Launch();
    ASSERT_TRUE(ads->Interstitial()->IsReady());
    int done = 0;
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "back_gun");
    RunFrames(2);
    EXPECT_TRUE(Visible("HouseAdInterstitial"));
    EXPECT_FALSE(Visible("HouseAdInterstitial/btnClose"));
    EXPECT_FALSE(Script("tap HouseAdInterstitial/btnClose")) << "a close control not shown yet takes no tap";
    // The two checks bracket the three seconds: after 2.7 s and two frames the control is still
    // hidden, and 0.4 s later, at about 3.1 s, it takes the tap.
    RunSeconds(2.7f);
    EXPECT_FALSE(Visible("HouseAdInterstitial/btnClose"));
    RunSeconds(0.4f);
    ASSERT_TRUE(Tap("HouseAdInterstitial/btnClose"));
    RunFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Visible("HouseAdInterstitial"));
    EXPECT_EQ(Lines("ad_impression"), 1) << "a paid impression reports a small fixed revenue";
}

TEST_F(HouseAds, TheRewardedAdRewardsOnlyWhenItsCountdownRunsOut) {
    Launch();
    int rewards = 0;
    ads->ShowRewardVideo({*ads, [&] { ++rewards; }}, "");
    RunSeconds(4.5f);
    ASSERT_TRUE(Tap("HouseAdRewarded/btnClose")) << "closing is allowed at any time";
    // Takes the total to 5.5 s, past the point where a full countdown would have rewarded. A
    // countdown that kept running after the close would be caught here.
    RunSeconds(1);
    EXPECT_EQ(rewards, 0) << "closed before the countdown ran out";

    RunSeconds(1);   // the next rewarded ad loads
    ASSERT_TRUE(ads->Rewarded()->IsReady());
    ads->ShowRewardVideo({*ads, [&] { ++rewards; }}, "");
    // The reward is due at 5 + 0.2 = 5.2 s, so 5.3 s is just past it. The later close and extra
    // second show that closing does not reward a second time.
    RunSeconds(5.3f);
    EXPECT_EQ(rewards, 1) << "5 s countdown, then 0.2 s";
    ASSERT_TRUE(Tap("HouseAdRewarded/btnClose"));
    RunSeconds(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(HouseAds, SettingsWithoutFillOrWithFailingDisplaysStillLetEveryCallerGoOn) {
    struct Case { const char* name; double fill, failure; };
    // The first case never has an ad to show. The second loads one every time, but its display
    // fails. Both paths must run the caller's callback exactly once and leave no ad on screen.
    for (const Case& c : {Case{"never fills", 0, 0}, Case{"always fails to display", 1, 1}}) {
        SCOPED_TRACE(c.name);
        Reboot();
        HouseAdSettings s;
        s.fillRate = c.fill;
        s.failureRate = c.failure;
        Launch(s);
        int done = 0;
        ads->ShowAdUnit({*ads, [&] { ++done; }}, "Home");
        RunSeconds(1);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(Visible("HouseAdInterstitial"));
        if (c.fill == 0) {
            EXPECT_GE(ads->interstitialRetryAttempt, 1);
        }
    }
}

TEST_F(HouseAds, TheBannerStripShowsAtTheBottomReportsEachImpressionOnceAndCloses) {
    Launch();
    second->ShowBanner();
    RunFrames(2);
    ASSERT_TRUE(Visible("HouseAdBanner/btnClose"));
    EXPECT_EQ(Lines("ad_impression_abi"), 1);
    // Each round asks for a new banner and waits 0.7 s, longer than the half second a load takes.
    // One impression from the start plus ten rounds gives the 11 expected below.
    for (int i = 0; i < 10; ++i) {
        second->LoadBannerAds();
        RunSeconds(0.7f);
    }
    EXPECT_EQ(Lines("ad_impression_abi"), 11) << "one report per creative shown, however often it was requested";
    ASSERT_TRUE(Tap("HouseAdBanner/btnClose"));
    RunFrames(2);
    EXPECT_FALSE(Visible("HouseAdBanner"));
    EXPECT_FALSE(second->isBannerShowing);
}

TEST_F(HouseAds, OfflineNothingLoadsAndEveryCallerStillGoesOn) {
    // Set before Launch so that the very first loads already find no network.
    network->reachable = false;
    Launch();
    EXPECT_FALSE(ads->Interstitial()->IsReady());
    int done = 0, rewards = 0;
    ads->ShowAdUnit({*ads, [&] { ++done; }}, "Home");
    ads->ShowRewardVideo({*ads, [&] { ++rewards; }}, "");
    // Checked without running a frame: an interstitial that is not ready calls the continuation
    // inside ShowAdUnit. The rewarded request grants nothing, and each request leaves its own
    // toast, in call order.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(record.events, (std::vector<std::string>{"toast:Ads not ready yet!", "toast:No internet connection!"}));
}

TEST(ServiceSettingsFile, TheDataFolderOverridesTheShippedValuesKeyByKeyAndBadValuesAreReported) {
    std::string shipped = testing_support::MakeTempFolder(), data = testing_support::MakeTempFolder();
    std::ofstream(shipped + "/services.json") << R"({"houseAds": {"fillRate": 0.5, "loadSeconds": 2},
        "remoteConfig": {"source": "rc.json"}, "rating": {"applicationId": "com.example.app"}})";
    // Only loadSeconds is valid here. A failure rate of 7, a text where a yes or no belongs, an id
    // with a space and a semicolon, and a list in place of an object must each be reported and
    // leave the value from before.
    std::ofstream(data + "/services.json") << R"({"houseAds": {"loadSeconds": 1, "failureRate": 7},
        "consent": {"required": "yes"}, "rating": {"applicationId": "bad id;rm"}, "ads": []})";
    engine::LogCapture logs;
    ServiceSettings s = ServiceSettings::Load(shipped, data);
    EXPECT_EQ(s.houseAds.fillRate, 0.5);
    EXPECT_EQ(s.houseAds.loadSeconds, 1);
    // The shipped file does not set this key either, so what stays is the built-in default.
    // fillRate, by contrast, keeps the shipped 0.5 because the data folder does not mention it.
    EXPECT_EQ(s.houseAds.failureRate, 0) << "out of range: the earlier value stays";
    EXPECT_TRUE(s.consentRequired);
    EXPECT_EQ(s.applicationId, "com.example.app");
    EXPECT_EQ(s.remoteConfigSource, shipped + "/rc.json") << "relative to the file that names it";
    EXPECT_EQ(s.StorePageAddress(), "https://play.google.com/store/apps/details?id=com.example.app");
    for (const char* key : {"houseAds.failureRate", "consent.required", "rating.applicationId"})
        EXPECT_TRUE(logs.Contains(std::string(data + "/services.json: key \"") + key)) << key;
    EXPECT_TRUE(logs.Contains("key \"ads\": expected an object, got a list"));

    // Replaces the override with text that does not parse. loadSeconds then falls back from the
    // override's 1 to the shipped 2, so nothing from the earlier load is carried over.
    std::ofstream(data + "/services.json") << "{ not json";
    logs.Clear();
    ServiceSettings broken = ServiceSettings::Load(shipped, data);
    EXPECT_EQ(broken.houseAds.loadSeconds, 2) << "a broken file changes nothing";
    EXPECT_TRUE(logs.Contains(data + "/services.json"));
    std::filesystem::remove_all(shipped);
    std::filesystem::remove_all(data);
}

TEST(ServiceSettingsFile, TheShippedSettingsCarryTheAccountValuesInTheirExpectedForms) {
    engine::LogCapture logs;
    ServiceSettings s = ServiceSettings::Load(AssetFiles::Path("config"), "");
    // Only the lengths of the account values are compared, so a cut or padded value fails here
    // without the test repeating the value itself.
    EXPECT_EQ(s.sdkKey.size(), 86u);
    EXPECT_EQ(s.interstitialUnitId.size(), 16u);
    EXPECT_EQ(s.appOpenUnitId.size(), 38u);
    EXPECT_EQ(s.houseAds.fillRate, 1);
    EXPECT_EQ(s.houseAds.loadSeconds, 0.5);
    // An empty log means that the shipped file has no unknown key and no value that was refused.
    EXPECT_TRUE(logs.Lines().empty());
}

TEST(ServiceSettingsFile, UnknownKeysAreNamedOnceAndOutsideTextReachesTheLogEscaped) {
    std::string data = testing_support::MakeTempFolder();
    std::ofstream(data + "/services.json") << R"({"houseAds": {"fillrate": 0.5, "loadSeconds": "\u001b[2J\u001b[31mfake\nline"},
        "rating": {"storePageUrl": 7}, "adz": {}, "\u001b]0;title\u0007": 1})";
    engine::LogCapture logs;
    ServiceSettings s = ServiceSettings::Load("", data);
    EXPECT_EQ(s.houseAds.loadSeconds, 0.5);
    std::vector<std::string> lines;
    for (auto& l : logs.Lines()) lines.push_back(l.text);
    const std::string file = data + "/services.json";
    // The order is part of the check: refused values first, then unknown top-level keys, then
    // unknown nested ones. The key starting with byte 0x1b comes before "adz" although the file
    // has them the other way round, as sorted keys would. The long default address is cut with an
    // ellipsis.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         file + ": key \"houseAds.loadSeconds\": expected a number from 0 to 120, got "
                                "\"\\x1b[2J\\x1b[31mfake\\nline\"; 0.5 is used",
                         file + ": key \"rating.storePageUrl\": expected a text, got 7; "
                                "\"https://play.google.com/store/apps/detai…\" is used",
                         file + ": key \"\\x1b]0;title\\x07\" is not known and is ignored",
                         file + ": key \"adz\" is not known and is ignored",
                         file + ": key \"houseAds.fillrate\" is not known and is ignored",
                     }));
    // The bytes are read as unsigned because the ellipsis is stored as UTF-8 bytes above 0x7f. As
    // signed characters they could be negative and fail the comparison with 0x20.
    for (const std::string& l : lines)
        for (unsigned char c : l) EXPECT_GE(c, 0x20) << l;
    std::filesystem::remove_all(data);
}
