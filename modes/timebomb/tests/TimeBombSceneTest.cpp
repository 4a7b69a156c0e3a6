// The time bomb scene "Mode1" as the tab bar opens it: the paged list, opening and unlocking a
// bomb, its explosion and the cracked-glass popup, and the ways back.
#include "engine/ui/Scrollbar.h"
#include "modes/timebomb/BackButtonTimeBomb.h"
#include "modes/timebomb/BombDetailScreen.h"
#include "modes/timebomb/BombListScreen.h"
#include "modes/timebomb/BrokenScreenPopup.h"
#include "modes/timebomb/ChoseBombs.h"
#include "modes/timebomb/ContentSize.h"
#include "modes/timebomb/DisableBombList.h"
#include "modes/timebomb/SelectBombsList.h"
#include "modes/timebomb/tests/BombWorld.h"
#include "services/ModeServices.h"

using namespace propbox;
using propbox::TimeBomb::BombSetup;
using timebomb_tests::BombWorld;

namespace {

constexpr const char* kList = "BombListScreen/BombList";
constexpr const char* kDetail = "BombDetailScreen";

// Boots through the main menu into the time bomb scene for every test. BootTimeBombScene leaves
// `ui`, `collection` and `detail` null, so BombWorld's OpenBomb and Bomb don't serve here: tests
// use OpenSceneBomb and SceneBomb, which go through this scene's own UI manager.
class TimeBombScene : public BombWorld {
protected:
    void SetUp() override {
        BootTimeBombScene();
        list = FindAny(kList)->GetComponent<TimeBomb::SelectBombsList>();
    }
    ModeTimeBombUI& Ui() { return *ModeTimeBombUI::Instance(); }
    // Looked up afresh on each call, because every opened bomb is a new copy under the detail
    // screen. Null when there is no detail screen or no bomb beneath it, which the tests use to
    // see that a copy has gone.
    BombSetup* SceneBomb() {
        auto* screen = Ui().GetScreen<BombDetailScreen>();
        return screen ? screen->GetSceneObject().GetComponentInChildren<BombSetup>() : nullptr;
    }
    TimeBomb::BrokenScreenPopup& Glass() { return *Ui().GetPopup<TimeBomb::BrokenScreenPopup>(); }
    bool GlassShown() { return Glass().IsShown(); }
    ChoseBombs& Cell(int i) { return *list->cells[size_t(i)].Get(); }
    // Turns the list to page `page` with the next button, as a user would.
    void GoToPage(int page) {
        // Counts presses from the page the list is on, so `page` is the true page only when the
        // list stands at the first one. GoToPage(0) presses nothing and leaves the list where it
        // is.
        for (int i = 0; i < page; ++i) {
            ASSERT_TRUE(Tap(std::string(kList) + "/btnNext"));
            // Time for the page to slide into place before the next tap or position check.
            RunFor(0.3f);
        }
    }
    void OpenSceneBomb(int index) {
        GoToPage(index);
        ChoseBombs& cell = Cell(index);
        // Presses the component itself rather than tapping a screen point, so the cell opens even
        // when the list stands at another page. A locked cell opens by its ad badge, an unlocked
        // one by its button.
        cell.Locked() ? cell.btnAds->Press() : cell.button->Press();
        Run(2);
        ASSERT_NE(SceneBomb(), nullptr);
    }

    TimeBomb::SelectBombsList* list = nullptr;
};

}  // namespace

TEST_F(TimeBombScene, TheListShowsOneBombAPageWithItsLockAndTheTabBar) {
    EXPECT_TRUE(Ui().FindScreen("BombListScreen")->isShowing);
    EXPECT_TRUE(Visible("BombListScreen/UiSelectMode"));
    ASSERT_EQ(list->cells.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Cell(i).Locked(), !settings->IsUnlockMode(Cell(i).bombData.id)) << i;
    EXPECT_FALSE(Cell(kClassic).Locked()) << "the record's unlocks hold in this scene too";
    EXPECT_TRUE(Cell(kC4).Locked());
    EXPECT_FALSE(list->btnPrev->interactable);
    EXPECT_TRUE(list->btnNext->interactable);
    GoToPage(6);
    // Seven pages have six gaps between them, so page i rests at i / 6: the last at 1, the one
    // before it at 5/6.
    EXPECT_NEAR(list->scrollRect->HorizontalNormalizedPosition(), 1, 0.01f);
    EXPECT_FALSE(list->btnNext->interactable) << "the last page has no next";
    EXPECT_TRUE(list->btnPrev->interactable);
    ASSERT_TRUE(Tap(std::string(kList) + "/btnPrev"));
    RunFor(0.3f);
    EXPECT_NEAR(list->scrollRect->HorizontalNormalizedPosition(), 5.0f / 6, 0.01f);
}

TEST_F(TimeBombScene, ABombOpensOnTheDetailScreenWithoutTheTabBarAndBackLeadsToTheList) {
    OpenSceneBomb(kDynamite);
    EXPECT_TRUE(Ui().FindScreen(kDetail)->isShowing);
    EXPECT_FALSE(Ui().FindScreen("BombListScreen")->isShowing);
    EXPECT_FALSE(Visible("BombListScreen/UiSelectMode"));
    EXPECT_EQ(E().Prefs().GetInt("noti_bomb"), 2) << "the first bomb opened moves the tab bar's keys";
    EXPECT_EQ(E().Prefs().GetInt("noti_gun"), 1);
    ASSERT_TRUE(Tap(std::string(kDetail) + "/Controls/TopBar/btnBack"));
    Run(1);
    EXPECT_EQ(SceneBomb(), nullptr) << "the copy went with the back";
    EXPECT_TRUE(Ui().FindScreen("BombListScreen")->isShowing);
    EXPECT_TRUE(Visible("BombListScreen/UiSelectMode"));
    // Index 0 turns no page, so this opens the first cell from wherever the list was left. A copy
    // remaining from the first bomb would make the child count below three.
    OpenSceneBomb(kClassic);
    EXPECT_EQ(FindAny(kDetail)->GetTransform().ChildCount(), 2) << "the controls and one bomb";
    Back();   // the back key: to the list, then to the main scene
    Run(1);
    EXPECT_TRUE(Ui().FindScreen("BombListScreen")->isShowing);
    Back();
    Run(2);
    EXPECT_EQ(E().ActiveScene()->Name(), "MainScene");
}

TEST_F(TimeBombScene, ALockedBombIsUnlockedByARewardAndOpens) {
    OpenSceneBomb(kC4);
    EXPECT_TRUE(settings->IsUnlockMode(2));
    EXPECT_TRUE(Ui().FindScreen(kDetail)->isShowing);
    EXPECT_FALSE(Cell(kC4).Locked());
}

TEST_F(TimeBombScene, TheExplosionBreaksTheGlassForFiveSecondsOrUntilATapAndTheBombIsSetUpAgain) {
    OpenSceneBomb(kClassic);
    // Both passes use the same opened bomb, and the recorded events add up across them: one heavy
    // impact after the first blast, two after the second.
    for (bool tap : {false, true}) {
        SCOPED_TRACE(tap ? "tap" : "five seconds");
        BombSetup& bomb = *SceneBomb();
        // Set before arming, so the blast comes about 0.3 s into the 0.4 s run below.
        bomb.time = 0.3f;
        bomb.StartCountDown();
        RunFor(0.4f);
        EXPECT_TRUE(bomb.exploded);
        EXPECT_EQ(Events("impact:Heavy"), tap ? 2 : 1);
        EXPECT_FALSE(GlassShown());
        RunFor(1.2f);   // the glass breaks 1.1 s after the blast
        ASSERT_TRUE(GlassShown());
        EXPECT_EQ(ModeServices::GetPref("done_ads"), 1);
        if (tap) {
            ASSERT_TRUE(Tap("BrokenScreenPopup/closeButton"));
        } else {
            // The glass broke about 1.4 s after arming and the runs so far make 1.6 s, so it has
            // been up for some 0.2 s. After 4.6 s more it is at about 4.8 s and still shown;
            // another 0.5 s takes it past five.
            RunFor(4.6f);
            EXPECT_TRUE(GlassShown());
            RunFor(0.5f);
        }
        EXPECT_FALSE(GlassShown());
        EXPECT_TRUE(!bomb.startedCountdown && !bomb.exploded && bomb.time == 10);
        // Armed again from 10 s and run for 5 s, which stays short of a second blast. In the tap
        // pass this outlasts what was left of the glass's five seconds, so a closing still pending
        // would reset the bomb here and fail the check.
        bomb.StartCountDown();
        RunFor(5);
        EXPECT_TRUE(bomb.startedCountdown) << "no leftover reset";
        bomb.OnInit();
    }
}

TEST_F(TimeBombScene, ABombsBackControlHidesItAndBringsTheListViewBack) {
    OpenSceneBomb(kClassic);
    engine::SceneObject& view = *FindAny(kList);
    // Switched off by hand, so that finding it active afterwards proves Back() did it.
    view.SetActive(false);
    BombSetup& bomb = *SceneBomb();
    bomb.GetSceneObject().GetComponent<BackButtonTimeBomb>()->Back();
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_FALSE(bomb.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(bomb.GetTransform().Parent()->GetSceneObject().ActiveSelf());
}

TEST_F(TimeBombScene, InstantiateBombTakesOnlyABombsData) {
    auto* detail = Ui().GetScreen<BombDetailScreen>();
    const int before = detail->GetTransform().ChildCount();
    // Neither a prefab name nor a catalogue index counts as a bomb's data, so both posts must
    // leave the child count alone. No frame is run between a post and its check: the event has to
    // be handled within Post.
    ModeServices::Post(EventID::InstantiateBomb, std::string("BombClassic"));
    ModeServices::Post(EventID::InstantiateBomb, 0);
    EXPECT_EQ(detail->GetTransform().ChildCount(), before);
    ModeServices::Post(EventID::InstantiateBomb, Cell(kClock).bombData);
    EXPECT_EQ(detail->GetTransform().ChildCount(), before + 1);
}

TEST_F(TimeBombScene, ThePagedContentIsOneCellWideABombAndStepsItsBarAPageAtATime) {
    auto* content = FindAny(std::string(kList) + "/Viewport/tfContent")->GetComponent<ContentSize>();
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->pos.size(), 7u);
    EXPECT_FLOAT_EQ(content->distance, 1.0f / 6);
    EXPECT_FLOAT_EQ(content->rectTransform->SizeDelta().x, 7 * content->cellWidth);
    content->ChangePage(-1);
    EXPECT_EQ(content->GetCurrentIndex(), 0) << "nothing before the first page";
    // Eight steps from page 0 overrun the last page by two. The single step back then has to land
    // on page 5, which shows that the extra steps weren't stored up.
    for (int i = 0; i < 8; ++i) content->ChangePage(1);
    EXPECT_EQ(content->GetCurrentIndex(), 6) << "nothing after the last";
    EXPECT_FLOAT_EQ(content->scrollbar->Value(), 1);
    content->ChangePage(-1);
    EXPECT_FLOAT_EQ(content->scrollbar->Value(), 5.0f / 6);
}
