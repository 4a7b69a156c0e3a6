/*
 * Presses the back key on the booted main scene and checks which layer takes it: an advert, a
 * popup, the current screen or, on the menu, the quit warning. Screen state comes from UIManager,
 * while warnings are counted as toast events in the fixture's device record. Time is moved on with
 * RunSeconds, since the quit window and the advert's close control both depend on it.
 */
#include "core/GameManager.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/ScreenGunCollection.h"
#include "modes/gun/ScreenInGameGun.h"
#include "services/AdsManager.h"
#include "shell/ScreenSelectMode.h"
#include "tests/services/ServicesWorld.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {
class BackKeyPaths : public services_test::ServicesWorld {
protected:
    bool Showing(const char* name) {
        ScreenBase* s = UIManager::Instance()->GetScreen(name);
        return s && s->isShowing;
    }
    // rfind with position 0 matches only at the start, so this counts toasts of any text and skips
    // other recorded events.
    int Toasts() const {
        int n = 0;
        for (const std::string& e : record.events) n += e.rfind("toast:", 0) == 0;
        return n;
    }
    // A failed ASSERT in here leaves only this helper; the calling test still goes on.
    void ToMenu() {
        BootMainScene();
        RunSeconds(1);   // the house ads load
        AdsManager::Instance()->doneAdsInterval = false;   // inside the pause: no interstitial
        ASSERT_TRUE(Tap("ScreenLanguage/btnNext"));
        ASSERT_TRUE(Showing("ScreenSelectMode"));
    }
};
}  // namespace

TEST_F(BackKeyPaths, TheLanguageScreenGoesOnToTheMenuWhichQuitsOnASecondPressWithinTwoSeconds) {
    BootMainScene();
    RunSeconds(1);
    AdsManager::Instance()->doneAdsInterval = false;
    Back();
    EXPECT_TRUE(Showing("ScreenSelectMode"));
    EXPECT_FALSE(Showing("ScreenLanguage"));

    Back();
    EXPECT_FALSE(E().QuitRequested()) << "the first press only warns";
    EXPECT_EQ(Toasts(), 1);
    // 2.5 s outlasts the two-second window, so the next press counts as a first one. It opens a
    // new window, and the press 1 s later falls inside it and quits.
    RunSeconds(2.5f);
    Back();
    EXPECT_FALSE(E().QuitRequested()) << "a press after the window warns again";
    EXPECT_EQ(Toasts(), 2);
    RunSeconds(1);
    Back();
    EXPECT_TRUE(E().QuitRequested());
}

TEST_F(BackKeyPaths, APopupClosesFirstThenTheGunPagesStepBackToTheMenu) {
    ToMenu();
    ASSERT_TRUE(Tap("ScreenSelectMode/btnSettings"));
    ASSERT_TRUE(Visible("PopupSetting/btnClose"));
    Back();
    RunSeconds(0.5f);
    EXPECT_FALSE(Visible("PopupSetting/btnClose")) << "the popup closes as its close control does";
    EXPECT_TRUE(Showing("ScreenSelectMode"));
    EXPECT_EQ(Toasts(), 0) << "the key went to the popup, not the menu";

    ASSERT_TRUE(Tap("ScreenSelectMode/btnRealGun"));
    ASSERT_TRUE(Showing("ScreenGunCollection"));
    RunFrames(2);
    auto* collection = UIManager::Instance()->GetScreen<ScreenGunCollection>();
    size_t open = 0;   // the first gun that is unlocked
    // An active btnAds marks a locked gun. The size check comes first, so a list with no unlocked
    // gun does not read past its end.
    while (open < collection->gunItemsList.size() && collection->gunItemsList[open]->btnAds->GetSceneObject().ActiveSelf())
        ++open;
    ASSERT_TRUE(Tap("ScreenGunCollection/GunItem[" + std::to_string(open) + "]"));
    ASSERT_TRUE(Showing("ScreenInGameGun"));
    Back();
    RunFrames(2);
    EXPECT_TRUE(Showing("ScreenGunCollection")) << "the in-game screen goes back to its list";
    EXPECT_FALSE(Showing("ScreenInGameGun"));
    Back();
    RunFrames(2);
    EXPECT_TRUE(Showing("ScreenSelectMode")) << "the list goes back to the main menu";
    EXPECT_FALSE(E().QuitRequested());
}

TEST_F(BackKeyPaths, AnInterstitialTakesTheKeyAndClosesOnlyOnceItsCloseControlIsOffered) {
    ToMenu();
    int done = 0;
    // Needed because ToMenu has just put the ads inside their pause, where no interstitial would
    // appear.
    InterstitialsDueNow();
    AdsManager::Instance()->ShowAdUnit({*AdsManager::Instance(), [&] { ++done; }}, "back_gun");
    RunFrames(2);
    ASSERT_TRUE(Visible("HouseAdInterstitial"));
    Back();
    EXPECT_TRUE(Visible("HouseAdInterstitial")) << "no close before the close control appears";
    EXPECT_EQ(Toasts(), 0) << "the menu under the ad does not see the key";
    RunSeconds(3.2f);
    Back();
    RunFrames(2);
    EXPECT_FALSE(Visible("HouseAdInterstitial"));
    EXPECT_EQ(done, 1) << "the ad's continuation runs, as with its close control";
}
