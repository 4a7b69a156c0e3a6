/*
 * Plays the rating popup and the no-connection notice in the full main scene. The rating test taps
 * a star and the rate button, then checks the star pictures, the closing time and the page that
 * opens. The connection test switches the network off and on and watches the notice, its buttons
 * and the ad loads. Both read outside effects, such as opened pages and toasts, from the recorded
 * events.
 */
#include "services/AdsManager.h"
#include "services/RateUs.h"
#include "tests/services/ServicesWorld.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {
class Rating : public services_test::ServicesWorld {
protected:
    // Judges by the canvas group's alpha, because a popup can exist without being visible. A
    // missing popup or canvas group counts as not shown.
    bool Shown(const char* popup) {
        PopupBase* p = UIManager::Instance()->GetPopup(popup);
        return p && p->canvasGroup && p->canvasGroup->alpha > 0;
    }
};
}  // namespace

TEST_F(Rating, TheFifthStarStartsTheReviewAndEveryRatingClosesAfterItsOwnPause) {
    struct Case { int star; float closesAfter; bool review; };
    // star is an index from 0, so 3 is the fourth star and 4 the fifth. The pauses come to 0.95 s
    // and 1.05 s, and only the fifth star leads to the store page.
    for (const Case& c : {Case{3, 0.8f + 0.15f, false}, Case{4, 0.9f + 0.15f, true}}) {
        SCOPED_TRACE(c.star);
        Reboot();
        record.events.clear();
        BootMainScene();
        UIManager::Instance()->ShowPopup("RateUs");
        RunFrames(1);
        auto* rate = UIManager::Instance()->GetPopup<RateUs>();
        ASSERT_NE(rate, nullptr);
        EXPECT_FALSE(rate->btnRate->interactable) << "nothing chosen yet";
        ASSERT_TRUE(Tap("RateUs/btnArray[" + std::to_string(c.star) + "]"));
        // The stars take a tenth of a second each: 0.45 s for index 3 and 0.55 s for index 4, with
        // 0.05 s to spare.
        RunSeconds(0.1f * float(c.star + 1) + 0.05f);
        EXPECT_TRUE(rate->btnRate->interactable);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rate->imgArray[size_t(i)]->sprite, i <= c.star ? rate->goldStar : rate->silverStar) << i;
        ASSERT_TRUE(Tap("RateUs/btnRate"));
        // The same value is stored for both cases, so it does not tell how many stars were given.
        EXPECT_EQ(E().Prefs().GetInt("rate"), 3);
        // Looks just before and just after the close. For index 3 the popup is still there at 0.85
        // s and gone at 1.0 s, around the expected 0.95 s.
        RunSeconds(c.closesAfter - 0.1f);
        EXPECT_TRUE(Shown("RateUs"));
        RunSeconds(0.15f);
        EXPECT_FALSE(Shown("RateUs"));
        RunFrames(3);
        std::vector<std::string> expected;
        if (c.review) expected.push_back("url:https://play.google.com/store/apps/details?id=com.propbox.toyprops");
        EXPECT_EQ(record.events, expected) << "a desktop has no in-app review: the store page opens";
    }
}

TEST_F(Rating, TheNoConnectionNoticeComesWhenTheNetworkGoesOrIsNeededClosesAndItsReturnAsksForAdsAtOnce) {
    network->reachable = false;
    BootMainScene();
    RunFrames(2);
    EXPECT_FALSE(Visible("PopupInternetConnection/Content")) << "a start without a network is no fault: the app works";
    EXPECT_TRUE(Visible("ScreenLanguage/btnNext"));

    // Something that needs the network, asked for offline: the notice, which back closes.
    AdsManager::Instance()->ShowRewardVideo({*AdsManager::Instance(), [] {}}, "unlock");
    RunFrames(1);
    EXPECT_TRUE(Visible("PopupInternetConnection/Content/Panel/btnOk"));
    Back();
    EXPECT_FALSE(Visible("PopupInternetConnection/Content"));
    EXPECT_TRUE(Visible("ScreenLanguage/btnNext")) << "the key closed the notice and went no further";

    // Losing the network while running shows it again within a frame; "Not now" closes it.
    network->reachable = true;
    // One frame with the network present, so that switching it off again is a new loss and not the
    // state from the start.
    RunFrames(1);
    network->reachable = false;
    RunFrames(1);
    EXPECT_TRUE(Visible("PopupInternetConnection/Content/Panel/btnOk")) << "within a frame of losing the network";
    ASSERT_TRUE(Tap("PopupInternetConnection/Content/Panel/btnClose"));
    EXPECT_FALSE(Visible("PopupInternetConnection/Content"));
    AdsManager::Instance()->ShowRewardVideo({*AdsManager::Instance(), [] {}}, "unlock");
    RunFrames(1);
    // Drops what the earlier steps recorded, so the comparison covers only the tap that follows.
    record.events.clear();
    ASSERT_TRUE(Tap("PopupInternetConnection/Content/Panel/btnOk"));
    EXPECT_EQ(record.events, (std::vector<std::string>{
                                 "network-settings",
                                 "toast:Open your system's network settings and connect to a network."}));
    settingsOpen = true;
    record.events.clear();
    ASSERT_TRUE(Tap("PopupInternetConnection/Content/Panel/btnOk"));
    EXPECT_EQ(record.events, std::vector<std::string>{"network-settings"}) << "no toast when the settings opened";

    RunSeconds(10);   // the ad loads have failed a few times and back off
    AdsManager* ads = AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->Interstitial()->IsReady());
    // The return has to start new loads at once instead of waiting for the next retry: both ads
    // must be ready within one frame and 0.8 s.
    network->reachable = true;
    RunFrames(1);
    EXPECT_FALSE(Visible("PopupInternetConnection/Content"));
    RunSeconds(0.8f);
    EXPECT_TRUE(ads->Interstitial()->IsReady()) << "new ads are asked for when the network is back";
    EXPECT_TRUE(ads->Rewarded()->IsReady());
}
