// Drives the minesweeper scene "Mode2" as a user would: taps on its buttons and on board
// cells, holds, waits, and checks what the screens, records and events show.
#include <any>
#include <map>
#include <tuple>

#include "audio/AudioManager.h"
#include "audio/CameraShake.h"
#include "core/EventDispatcher.h"
#include "data/DataBombUser.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scrollbar.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/Board.h"
#include "modes/minesweeper/BoardView.h"
#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/LoadModeCheck.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/MinesweeperScene.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/ModeItem.h"
#include "modes/minesweeper/PlayableMode.h"
#include "modes/minesweeper/PopupInteract.h"
#include "modes/minesweeper/ScreenMenu.h"
#include "modes/minesweeper/ScrollbarAnimation.h"
#include "modes/minesweeper/SwipeTutorial.h"
#include "modes/minesweeper/TutorialController.h"
#include "scenes/Scenes.h"
#include "services/ModeServices.h"
#include "tests/support/TestWorld.h"
#include "ui/UiKit.h"

using namespace propbox;
using engine::Vector2;
using engine::Vector3;

namespace {

// Counts the posts of the minesweeper events.
class EventLog : public engine::Component {
public:
    // Reading an event that was not posted through operator[] adds it with 0, so a test can
    // compare with 0 directly.
    std::map<EventID, int> posts;
    // Int payloads of the events listened to, in the order they were posted, so a test can check a
    // whole sequence at once.
    std::vector<int> tutorialSteps;
    void Start() override {
        for (EventID id : {EventID::OnWinLevel, EventID::OnLoseLevel, EventID::OnFlagged, EventID::OnUnflagged,
                           EventID::OnNewRecord, EventID::OnFirstWinLastLevel, EventID::Tutorial})
            ModeServices::Listen(id, {this, std::string("log") + std::to_string(int(id)), [this, id](std::any a) {
                                          ++posts[id];
                                          // The pointer form of any_cast gives null when the
                                          // payload is not an int, so such posts are counted
                                          // without adding a step.
                                          if (const int* v = std::any_cast<int>(&a)) tutorialSteps.push_back(*v);
                                      }});
    }
};

class MinesweeperScene : public testing_support::TestWorld {
protected:
    MinesweeperScene() {
        // Haptic calls are recorded in `devices` instead of reaching real hardware; the loss test
        // reads its events. The recorder is in place before the scene is loaded.
        engine::Devices::SetHaptics(std::make_unique<engine::RecordingHaptics>(devices));
        Launch();
    }
    ~MinesweeperScene() override { engine::Devices::SetHaptics(std::make_unique<engine::RecordingHaptics>(spare)); }

    // Loads the scene and adds a fresh EventLog to it, so the counts start from zero. `events` is
    // set again here because a relaunch makes a new log; a pointer kept from before Relaunch must
    // not be used.
    void Launch() {
        scenes::RegisterAll(E());
        E().LoadSceneNow(propbox::kMinesweeperScene);
        events = &E().CreateObject("EventLog").AddComponent<EventLog>();
        RunFrames(2);
    }
    // Restarts the game in the middle of a test. What still holds afterwards came from the
    // preferences or saves; what lived just in the scene's objects is gone.
    void Relaunch() {
        Reboot();
        Launch();
    }

    // Paths are looked up among visible objects, as the automation does.
    bool Shown(const std::string& path) { return Visible(path); }
    std::string TextOf(const std::string& path) {
        engine::SceneObject* o = FindAny(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The managers are looked up on each call, not stored in the fixture, so these helpers also
    // work after Relaunch has built the scene anew.
    MineGameManager& Gm() { return *MineGameManager::Instance(); }
    GridController& Grid() { return *Gm().gridController; }
    MinesweeperUIManager& Ui() { return *MinesweeperUIManager::Instance(); }
    const MineGrid& Cells() { return Grid().grid; }

    // ---- the pointer
    void PressAt(Vector2 screen) { E().GetInput().FeedPointerDown(screen); RunFrames(1); }
    void ReleaseAt(Vector2 screen) { E().GetInput().FeedPointerUp(screen); RunFrames(1); }
    // Press and release each run a frame, so the scene sees them in two different frames. A tap
    // therefore also moves game time on by two frames.
    void TapAt(Vector2 screen) { PressAt(screen); ReleaseAt(screen); }
    // A mouse click that starts and ends between two frames.
    void ClickInOneFrame(Vector2 screen) {
        E().GetInput().FeedPointerDown(screen);
        E().GetInput().FeedPointerUp(screen);
        RunFrames(1);
    }
    Vector2 ScreenOf(const std::string& path) {
        engine::SceneObject* o = FindAny(path);
        EXPECT_NE(o, nullptr) << path;
        // The failure is already recorded above; returning the origin lets the test go on to its
        // other checks without using a null object.
        if (!o) return {};
        const engine::RectTransform& rt = *o->GetRectTransform();
        return engine::Canvas::LocalToScreen(rt, rt.GetRect().Center());
    }
    Vector2 CellScreen(int x, int y) {
        // Goes from the cell through its world centre and the camera to a screen point. The result
        // depends on the current zoom and pan, so work it out again after the camera has moved.
        Vector3 p = engine::Camera::Main()->WorldToScreenPoint(Grid().CellCenter({x, y, 0}));
        return {p.x, p.y};
    }
    void TapCell(int x, int y) { TapAt(CellScreen(x, y)); }
    // Leaves the pointer down: the caller has to end the hold with ReleaseAt. The cell is held for
    // one frame more than `seconds`, because PressAt runs a frame of its own.
    void HoldCell(int x, int y, float seconds) {
        PressAt(CellScreen(x, y));
        RunSeconds(seconds);
    }

    // ---- starting boards
    void SkipTutorialPopup() { E().Prefs().SetInt("show_tut", 1); }
    // Opens a board as a returning player would. Setting first_section keeps the first-ever-board
    // handling out of the way, and for the Tutorial the rules popup counts as already seen. The
    // 0.3 s at the end outlasts the short delay before the board takes input, so a test can tap
    // right after this call.
    void Start(int mode) {
        E().Prefs().SetInt("first_section", 1);
        if (mode == 0) SkipTutorialPopup();
        Ui().OnStartLevel(mode);
        RunSeconds(0.3f);
    }
    // The first tap on a cell with no mine around it: its whole region opens.
    void FirstTapOnBlank() {
        // The layout is settled here by hand, as cell types are needed to choose a blank one.
        // Clearing firstClicked first keeps the coming tap from settling it a second time, which
        // could move mines or change the numbers the test has just read.
        Gm().firstClicked = false;
        // The range function returns its lower end, so this step adds no randomness. If (0, 0)
        // holds a mine, that mine is moved away as on a real first tap.
        Grid().grid.FirstTap(0, 0, [](int lo, int) { return lo; });
        for (const Cell& c : Cells().Cells())
            if (c.type == Cell::Type::Blank) {
                TapCell(c.pos.x, c.pos.y);
                return;
            }
    }
    // Plays the board to a win by tapping. Each cell's state is read when the loop reaches it, so
    // cells opened by an earlier flood are passed over. Flagged cells are passed over too, since a
    // tap would not open them. The taps take frames, so a running clock moves on meanwhile.
    void RevealEverySafeCell() {
        for (const Cell& c : Cells().Cells())
            if (c.type != Cell::Type::Mine && !c.revealed && !c.flagged) TapCell(c.pos.x, c.pos.y);
    }
    // Returns a copy of the first mine's position. FirstTap can move mines, so a position taken
    // before the first dig may no longer hold one; ask again afterwards. The board must have at
    // least one mine.
    std::pair<int, int> AMine() { return {Cells().BombCells()[0].x, Cells().BombCells()[0].y}; }

    engine::DeviceRecord devices, spare;
    EventLog* events = nullptr;
};

}  // namespace

TEST_F(MinesweeperScene, TheModeListShowsEveryModeOnceWithItsLockBestTimeAndSize) {
    ScreenMenu& menu = *Ui().screenMenu;
    // Two passes show that a second Setup replaces the entries: if it added to them, the list
    // would hold 18.
    for (int pass = 0; pass < 2; ++pass) {   // Setup runs again after every back
        menu.Setup();
        RunFrames(1);
        ASSERT_EQ(menu.Items().size(), 9u);
        EXPECT_EQ(menu.content->ChildCount(), 9);
    }
    const ModeItem& tutorial = *menu.Items()[0];
    EXPECT_EQ(tutorial.tmpModeName->text, "Tutorial");
    EXPECT_EQ(tutorial.tmpBestScore->text, "Best: \u2013") << "a board never won shows a dash";
    EXPECT_EQ(tutorial.tmpSizeAndMines->text, "6x6 Grid - Mines 4");
    EXPECT_EQ(menu.Items()[2]->tmpModeName->text, "Very Easy");
    EXPECT_TRUE(menu.Items()[1]->btnMode->interactable) << "bombs 0 and 1 are unlocked from the first launch";
    EXPECT_FALSE(menu.Items()[2]->btnMode->interactable);
    EXPECT_TRUE(menu.Items()[2]->lockIcon->ActiveSelf());

    // The stored time does not reach an entry that is already built, so the test runs Setup again
    // and reads the entry from the list anew.
    ModeServices::Data<BestTimeData>()->SetBestTime(1, 65.4f);
    menu.Setup();
    EXPECT_EQ(menu.Items()[1]->tmpBestScore->text, "Best: 1m5s");
    Tap("Canvas/ScreenMenu/Modes/content/ModeItem[2]/btnMode");   // a locked entry does nothing
    EXPECT_TRUE(Shown("Canvas/ScreenMenu"));
    EXPECT_FALSE(Shown("Canvas/GameplayUI"));
}

TEST_F(MinesweeperScene, AFreshInstallKeepsTheTutorialBoardClosedUntilItsPopupIsClosed) {
    // The first entry is the Tutorial: chosen by a tap, it opens at once.
    Tap("Canvas/ScreenMenu/Modes/content/ModeItem[0]/btnMode");
    EXPECT_TRUE(Shown("Canvas/GameplayUI"));
    EXPECT_FALSE(Shown("Canvas/ScreenMenu"));
    EXPECT_TRUE(Shown("Canvas/TutorialPopup"));
    // Half a second is longer than the normal opening delay, so it must be the popup that keeps
    // the input closed.
    RunSeconds(0.5f);
    EXPECT_FALSE(Gm().canGetInput) << "the first board ever waits for the tutorial popup";
    EXPECT_EQ(E().Prefs().GetInt("first_section"), 1);
    // The default of -1 tells a key written as 0 from a key that was not written at all.
    EXPECT_EQ(E().Prefs().GetInt("mine_f", -1), 0) << "the first choice of a mode writes the badge keys";
    EXPECT_EQ(E().Prefs().GetInt("noti_mine"), 2);
    EXPECT_EQ(E().Prefs().GetInt("noti_gun"), 1);

    // Its button pages through the four pages of rules and closes them on the last; a click
    // pressed and released within one frame turns the page as a tap does.
    const std::string button = "Canvas/TutorialPopup/Panel/btnCloseTutotialPopup";
    auto* swipe = FindAny("Canvas/TutorialPopup")->GetComponentInChildren<SwipeTutorial>();
    ASSERT_NE(swipe, nullptr);
    // Pages count from 0, so three presses lead from page 0 to page 3, the last. The first press
    // is a normal tap and the next two are clicks within one frame.
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(TextOf(button + "/Label"), "Next");
        if (page == 1) Tap(button);
        else ClickInOneFrame(ScreenOf(button));
        RunFrames(2);
        EXPECT_EQ(swipe->page, page);
        EXPECT_TRUE(Shown("Canvas/TutorialPopup")) << "page " << page + 1 << " of 4";
        // The overlay with the hand has to wait as well: it would otherwise point at the board
        // from under the open rules.
        EXPECT_EQ(Gm().tutorialManager->GetSceneObject().ActiveSelf(), false);
    }
    EXPECT_EQ(TextOf(button + "/Label"), "Let's play");
    Tap(button);
    EXPECT_TRUE(Gm().canGetInput);
    EXPECT_FALSE(Shown("Canvas/TutorialPopup"));
    EXPECT_EQ(E().Prefs().GetInt("show_tut"), 1);
    EXPECT_TRUE(Shown("Canvas/TutorialController")) << "the overlay runs on the Tutorial board";
    const Vector3 blank = Grid().GetBlankCellPos();
    const engine::RectTransform& hand = *Gm().tutorialManager->rtfTut;
    // The hand is placed by its anchors, in fractions of the view, with no pixel offset. That is
    // why the cell position can be compared with the anchor directly.
    EXPECT_EQ(hand.AnchorMin(), (Vector2{blank.x, blank.y}));
    EXPECT_EQ(hand.AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(MinesweeperScene, AFirstEverBoardThatIsNotTheTutorialOpensAfterItsDelay) {
    // Calls OnStartLevel directly, because the Start helper would set first_section and the board
    // would no longer count as the first ever.
    Ui().OnStartLevel(1);
    // The two waits bracket the delay: input is still closed after 0.1 s and open after 0.3 s.
    RunSeconds(0.1f);
    EXPECT_FALSE(Gm().canGetInput);
    RunSeconds(0.2f);
    EXPECT_TRUE(Gm().canGetInput);
    EXPECT_FALSE(Gm().gameOver);
    EXPECT_FALSE(Shown("Canvas/TutorialPopup"));
}

TEST_F(MinesweeperScene, ANewBoardIsDrawnHiddenCentredAndFittedByTheCamera) {
    Start(4);   // Medium, 12 x 12
    const engine::Tilemap& map = *Grid().tilemap;
    EXPECT_EQ(map.TileCount(), 144);
    EXPECT_EQ(map.GetTile({5, 7})->sprite, Grid().board->tileUnknown);
    // The board's corner is moved by half its size, 12 / 2 = 6, on both axes, which puts its
    // centre at the world origin.
    EXPECT_EQ(Grid().board->GetTransform().LocalPosition(), (Vector3{-6, -6, 0}));
    const engine::Camera& cam = *engine::Camera::Main();
    // orthographicSize is half the height of the view, so it is doubled for the full height and
    // multiplied by the aspect for the width, in world units.
    const float viewWidth = 2 * cam.orthographicSize * cam.Aspect();
    EXPECT_GE(viewWidth, 12.0f) << "the whole board shows";
    // A cell is one world unit wide, so the canvas width of 1080 divided by the units in view
    // gives the pixels per cell.
    EXPECT_GE(1080 / viewWidth, BoardView::kMinCellPixels) << "with cells of at least 40 canvas pixels";
    EXPECT_EQ(cam.GetTransform().Position().x, 0);
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/mines"), "22");
    EXPECT_FALSE(Gm().isFlagHandle);
    EXPECT_FALSE(FindAny("Canvas/GameplayUI/BottomBar/uncoverBtn")->GetComponent<engine::Button>()->interactable)
        << "the selected tool's button cannot be pressed";
}

TEST_F(MinesweeperScene, TheTutorialStepsFollowRevealFlagToolFlagAndUncoverTool) {
    Start(0);
    TutorialController& tut = *Gm().tutorialManager;
    ASSERT_TRUE(tut.GetSceneObject().ActiveSelf());
    EXPECT_EQ(tut.index, 0);
    const auto [mx, my] = AMine();
    // 0.6 s is past the hold duration, so this really flags the mine. The lesson is still at its
    // first step, which asks for a dig, so the flag must not move it on.
    HoldCell(mx, my, 0.6f);   // a flag change before the first reveal is ignored
    ReleaseAt(CellScreen(mx, my));
    EXPECT_EQ(tut.index, 0);
    // The flag has to come off again: were the cell still flagged, a later tap with the flag tool
    // would remove the flag instead of setting one.
    HoldCell(mx, my, 0.6f);   // take the flag off again
    ReleaseAt(CellScreen(mx, my));

    TapCell(0, 0);
    EXPECT_EQ(tut.index, 1);
    RunSeconds(0.3f);   // the hand glides to the flag tool
    Tap("Canvas/GameplayUI/BottomBar/flagBtn");
    EXPECT_TRUE(Gm().isFlagHandle);
    EXPECT_EQ(tut.index, 2);
    // The mine is looked up again, since the first dig at (0, 0) may have moved the one found
    // earlier.
    const auto [fx, fy] = AMine();
    TapCell(fx, fy);   // flag tool: a short tap flags
    EXPECT_TRUE(Cells().GetCell(fx, fy).flagged);
    EXPECT_EQ(tut.index, 3);
    Tap("Canvas/GameplayUI/BottomBar/uncoverBtn");
    EXPECT_FALSE(tut.GetSceneObject().ActiveSelf()) << "the overlay hides after the last step";
    EXPECT_EQ(tut.index, 0);
    // The two leading 2s are the flag set and removed before the first dig, which were posted but
    // did not advance the lesson. Then come the dig, the flag tool, the flag and the uncover tool
    // as 0, 1, 2, 3.
    const std::vector<int> expected{2, 2, 0, 1, 2, 3};
    EXPECT_EQ(events->tutorialSteps, expected);
}

TEST_F(MinesweeperScene, TheTutorialsHandPointsAtASafeCellToDigAndThenAtAHiddenMineToFlag) {
    Start(0);
    TutorialController& tut = *Gm().tutorialManager;
    // Works back from the hand to a cell: anchor to world point to cell, through the camera as it
    // is now. Called again after a zoom, it tells whether the hand moved along with its cell.
    auto underHand = [&] {
        const Vector2 a = tut.rtfTut->AnchorMin();   // the hand's tip, in viewport units
        return Grid().CellAt(engine::Camera::Main()->ViewportToWorldPoint({a.x, a.y, 0}));
    };
    const engine::Vector3Int dig = underHand();
    // Kept as a copy, so the checks use the cell as it was before the dig.
    const Cell safe = Cells().GetCell(dig.x, dig.y);
    ASSERT_NE(safe.type, Cell::Type::Invalid) << "the hand points into the board";
    EXPECT_NE(safe.type, Cell::Type::Mine) << "the cell it asks to dig is safe";
    // Zoomed in about another cell, the hand stays on its cell.
    E().GetInput().FeedPointerMove(CellScreen(dig.x == 0 ? 5 : 0, dig.y == 0 ? 5 : 0));
    E().GetInput().FeedZoom(1.5f);
    RunFrames(2);
    EXPECT_EQ(underHand(), dig);
    TapCell(dig.x, dig.y);
    EXPECT_TRUE(Cells().GetCell(dig.x, dig.y).revealed);
    EXPECT_FALSE(Gm().gameOver);
    // It glides to the flag tool: its tip on the button, its whole picture above the banner.
    RunSeconds(0.5f);
    {
        const engine::RectTransform& hand = *tut.rtfTut;
        const engine::RectTransform& button = *FindAny("Canvas/GameplayUI/BottomBar/flagBtn")->GetRectTransform();
        const engine::Rect r = hand.GetRect(), b = button.GetRect();
        // The fingertip is the middle of the picture's top edge, and the foot the middle of its
        // bottom edge.
        const Vector2 tip = engine::Canvas::LocalToScreen(hand, {r.Center().x, r.yMax()});
        const Vector2 foot = engine::Canvas::LocalToScreen(hand, {r.Center().x, r.yMin()});
        const Vector2 low = engine::Canvas::LocalToScreen(button, {b.xMin(), b.yMin()});
        const Vector2 high = engine::Canvas::LocalToScreen(button, {b.xMax(), b.yMax()});
        // Screen y grows downwards, so the button's lower edge has the larger y. The tip lies
        // inside when its y is below low.y and above high.y as numbers.
        EXPECT_TRUE(tip.x > low.x && tip.x < high.x && tip.y < low.y && tip.y > high.y) << "the tip is on the flag tool";
        // The banner's height is in canvas units, so it is scaled to screen pixels before it is
        // taken from the screen height.
        const float bannerTop = float(E().ScreenHeight()) - UiKit::kBannerHeight * engine::Canvas::ScaleFactor(E());
        EXPECT_LT(foot.y, bannerTop) << "the banner cuts no part of the hand";
    }
    Tap("Canvas/GameplayUI/BottomBar/flagBtn");
    ASSERT_EQ(tut.index, 2);
    const engine::Vector3Int flag = underHand();
    const Cell mine = Cells().GetCell(flag.x, flag.y);
    EXPECT_EQ(mine.type, Cell::Type::Mine) << "the cell it asks to flag holds a mine";
    EXPECT_FALSE(mine.revealed || mine.flagged);
    TapCell(flag.x, flag.y);
    EXPECT_TRUE(Cells().GetCell(flag.x, flag.y).flagged);
    EXPECT_EQ(tut.index, 3);
}

TEST_F(MinesweeperScene, TheClockStartsAtTheFirstDigAndStandsStillUnderAPopup) {
    Start(1);
    // Input is open during this wait, so a clock that started with the board instead of with the
    // first dig would show 2 s here.
    RunSeconds(2);
    EXPECT_FLOAT_EQ(Gm().timerValue, 0) << "no time before the first dig";
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/timerText"), "00:00");
    FirstTapOnBlank();
    RunSeconds(2);
    EXPECT_NEAR(Gm().timerValue, 2, 0.1f);
    Tap("Canvas/GameplayUI/TopBar/btnSettings");
    ASSERT_TRUE(Shown("Canvas/SettingPopup"));
    // The reading is taken once the popup is up, so the frames spent tapping the settings button
    // do not disturb the exact comparison.
    const float atOpen = Gm().timerValue;
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Gm().timerValue, atOpen) << "the board is covered: the clock waits";
    Tap("Canvas/SettingPopup/Panel/btnSaveSetting");
    RunSeconds(1);
    EXPECT_NEAR(Gm().timerValue, atOpen + 1, 0.1f);
}

TEST_F(MinesweeperScene, TheHintOfferWaitsWhileAnotherPopupIsUp) {
    Start(1);
    FirstTapOnBlank();
    Tap("Canvas/GameplayUI/TopBar/btnSettings");
    ASSERT_TRUE(Shown("Canvas/SettingPopup"));
    // Waits one second more than the offer delay, so the offer is already due while the settings
    // are still open.
    RunSeconds(Ui().timeToShowGetHinPopup + 1);
    EXPECT_FALSE(Shown("Canvas/GetHintPopup")) << "never over the settings";
    Tap("Canvas/SettingPopup/Panel/btnSaveSetting");
    // Two frames are enough for it to appear: the offer was held back and does not start its wait
    // again.
    RunFrames(2);
    EXPECT_TRUE(Shown("Canvas/GetHintPopup")) << "offered once the settings are closed";
    EXPECT_FALSE(Gm().canGetInput) << "the board stays closed under the offer";
}

TEST_F(MinesweeperScene, TheHelpButtonShowsTheRulesWithoutStartingTheLessonOver) {
    Start(0);
    TutorialController& tut = *Gm().tutorialManager;
    // The dig and the flag tool bring the lesson to step 2, so a restart by the help button would
    // show as step 0.
    TapCell(0, 0);
    Tap("Canvas/GameplayUI/BottomBar/flagBtn");
    ASSERT_EQ(tut.index, 2);
    Tap("Canvas/GameplayUI/TopBar/btnHelp");
    ASSERT_TRUE(Shown("Canvas/TutorialPopup"));
    Back();   // closes the rules as their button does
    EXPECT_FALSE(Shown("Canvas/TutorialPopup"));
    EXPECT_EQ(tut.index, 2) << "the lesson goes on where it was";
    EXPECT_TRUE(tut.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(Gm().canGetInput);
}

TEST_F(MinesweeperScene, TheLargestBoardOpensWithCellsOfFortyPixelsAndPansAndZooms) {
    ModeServices::Settings()->UnlockMode(8);
    Start(8);   // Legendary, 24 x 24
    engine::Camera& cam = *engine::Camera::Main();
    const auto cellPixels = [&] { return 1080 / (2 * cam.orthographicSize * cam.Aspect()); };
    EXPECT_GE(cellPixels(), BoardView::kMinCellPixels);
    EXPECT_EQ(cam.GetTransform().Position().x, 0) << "centred on the board";
    const BoardView::Band band = Grid().view->VisibleBand();
    // The world origin is the board's centre. It lies in the middle of the free band, not of the
    // whole screen, because the controls above and below take up space.
    EXPECT_NEAR(cam.WorldToViewportPoint({0, 0, 0}).y, band.Middle(), 1e-4f) << "in the band between the controls";
    const float fitted = cam.orthographicSize;

    // Zooming in about a cell keeps that cell under the pointer.
    const Vector2 at = CellScreen(5, 5);
    E().GetInput().FeedPointerMove(at);
    // The zoom input is a factor: 2 halves orthographicSize, which doubles the size of the cells.
    E().GetInput().FeedZoom(2);
    RunFrames(1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, fitted / 2);
    EXPECT_EQ(Grid().CellAt(cam.ScreenToWorldPoint({at.x, at.y, 0})), (engine::Vector3Int{5, 5, 0}));
    // The huge factors in both directions go far past the limits: the closest view is an eighth of
    // the fitted size, and zooming out ends at the fitted view itself.
    E().GetInput().FeedZoom(100);
    RunFrames(1);
    EXPECT_GE(cam.orthographicSize, fitted / 8) << "the closest zoom has a limit";
    E().GetInput().FeedZoom(0.001f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(cam.orthographicSize, fitted) << "never further out than the fitted view";

    // A drag pans and digs nothing; a tap afterwards digs as usual.
    E().GetInput().FeedZoom(2);
    RunFrames(1);
    const Vector3 before = cam.GetTransform().Position();
    const Vector2 from = CellScreen(12, 12);
    PressAt(from);
    // Ten steps of 20 pixels make a drag of 200, spread over frames as a finger would do it. The
    // camera moves left while the board goes right with the finger, so its x gets smaller.
    for (int i = 1; i <= 10; ++i) {
        E().GetInput().FeedPointerMove(from + Vector2{float(i) * 20, 0});
        RunFrames(1);
    }
    ReleaseAt(from + Vector2{200, 0});
    EXPECT_LT(cam.GetTransform().Position().x, before.x) << "the board follows the finger";
    int revealed = 0;
    for (const Cell& c : Cells().Cells()) revealed += c.revealed;
    EXPECT_EQ(revealed, 0) << "a pan is no tap";
    for (int i = 0; i < 40; ++i) {   // far off to the side: the board stays in view
        PressAt(from);
        E().GetInput().FeedPointerMove(from + Vector2{2000, 0});
        RunFrames(1);
        ReleaseAt(from + Vector2{2000, 0});
    }
    const float viewWidth = 2 * cam.orthographicSize * cam.Aspect();
    // At (24 − viewWidth) / 2 the edge of the view meets the edge of the board. The extra 0.51
    // allows half a cell beyond that and a little rounding.
    EXPECT_LE(std::abs(cam.GetTransform().Position().x), (24 - viewWidth) / 2 + 0.51f);
    TapCell(12, 12);
    EXPECT_TRUE(Cells().GetCell(12, 12).revealed);
}

TEST_F(MinesweeperScene, TheBoardShowsOnlyBetweenTheControlsFittedZoomedAndPannedToItsEdges) {
    Start(4);   // Medium, 12 x 12
    engine::Camera& cam = *engine::Camera::Main();
    // Gives the screen y of a panel's lower or upper edge. The rectangle's own y grows upwards, so
    // the lower edge is yMin, though on the screen it has the larger value.
    const auto edge = [&](const char* path, bool lower) {
        const engine::RectTransform& rt = *FindAny(path)->GetRectTransform();
        const engine::Rect r = rt.GetRect();
        return engine::Canvas::LocalToScreen(rt, {r.Center().x, lower ? r.yMin() : r.yMax()}).y;
    };
    const float coverTop = edge("Canvas/GameplayUI/TopCover", true);
    const float coverBottom = edge("Canvas/GameplayUI/BottomCover", false);
    EXPECT_GE(coverTop, edge("Canvas/GameplayUI/InfoBar", true)) << "the counters lie on the top cover";
    EXPECT_LE(coverBottom, edge("Canvas/GameplayUI/BottomBar", false)) << "the tools lie on the bottom cover";
    // The board's rows as the screen shows them (y down): its top and bottom edges.
    const auto rows = [&] {
        // Screen height divided by 2 * orthographicSize is the size of a cell in pixels; dividing
        // by 4 * orthographicSize gives half a cell. It is added to the centres of rows 11 and 0
        // to reach the outer edges.
        const float half = float(E().ScreenHeight()) / (4 * cam.orthographicSize);
        return std::pair{CellScreen(0, 11).y - half, CellScreen(0, 0).y + half};
    };
    auto [top, bottom] = rows();
    EXPECT_GE(top, coverTop) << "fitted: the whole board lies between the controls";
    EXPECT_LE(bottom, coverBottom);

    // The middle of the band between the covers, not of the screen, so that the zoom and the drags
    // start on the board.
    const Vector2 middle{float(E().ScreenWidth()) / 2, (coverTop + coverBottom) / 2};
    E().GetInput().FeedPointerMove(middle);
    E().GetInput().FeedZoom(3);
    RunFrames(1);
    // The edges depend on the camera, so they are measured anew after the zoom, and again after
    // the drags below.
    std::tie(top, bottom) = rows();
    ASSERT_LT(top, coverTop) << "zoomed in, the top rows run under the top cover";
    // A tap on the cover over a hidden cell digs nothing.
    TapAt({middle.x, coverTop - 10});
    for (const Cell& c : Cells().Cells()) EXPECT_FALSE(c.revealed);
    // Dragged as far as it goes each way, the board's edge stops at the cover's edge.
    for (const float dy : {4000.0f, -4000.0f}) {
        // Three long drags in the same direction push well past the limit, so the final position
        // is set by the limit and not by the length of a drag.
        for (int i = 0; i < 3; ++i) {
            PressAt(middle);
            for (int step = 1; step <= 4; ++step) {
                E().GetInput().FeedPointerMove(middle + Vector2{0, dy * float(step) / 4});
                RunFrames(1);
            }
            ReleaseAt(middle + Vector2{0, dy});
        }
        std::tie(top, bottom) = rows();
        const float cell = float(E().ScreenHeight()) / (2 * cam.orthographicSize);
        if (dy > 0) EXPECT_NEAR(top, coverTop + cell / 2, 1) << "pulled down: the top row shows whole, half a cell below";
        else EXPECT_NEAR(bottom, coverBottom - cell / 2, 1) << "pulled up: the bottom row shows whole";
    }
}

TEST_F(MinesweeperScene, HoldingACellFlagsItWhileHeldAndTheCounterFollowsFlags) {
    Start(1);
    FirstTapOnBlank();
    const auto [mx, my] = AMine();
    // The hold duration lies between the two checks: no flag after 0.45 s, and a flag 0.1 s later
    // while the pointer is still down.
    HoldCell(mx, my, 0.45f);
    EXPECT_FALSE(Cells().GetCell(mx, my).flagged);
    RunSeconds(0.1f);
    EXPECT_TRUE(Cells().GetCell(mx, my).flagged) << "flagged when the hold reaches its duration, in the uncover tool";
    EXPECT_EQ(Grid().tilemap->GetTile({mx, my})->sprite, Grid().board->tileFlag);
    ReleaseAt(CellScreen(mx, my));
    EXPECT_TRUE(Cells().GetCell(mx, my).flagged) << "the release does nothing more";
    EXPECT_FALSE(Cells().GetCell(mx, my).revealed);
    // The board has 8 mines and one flag is set, so the counter shows 7. It counts flags, not
    // correct guesses.
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/mines"), "7");

    Tap("Canvas/GameplayUI/BottomBar/flagBtn");
    // With the flag tool a short tap toggles, so this one takes off the flag that the hold had
    // set.
    TapCell(mx, my);
    EXPECT_FALSE(Cells().GetCell(mx, my).flagged);
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/mines"), "8");
    for (const Cell& c : Cells().Cells())
        if (c.revealed) {
            TapCell(c.pos.x, c.pos.y);   // a revealed cell takes no flag
            EXPECT_FALSE(Cells().GetCell(c.pos.x, c.pos.y).flagged);
            break;
        }
    // By now no flag is left on the board, so one tap per mine flags all eight and the counter
    // ends at 0.
    for (const BombCell& b : Cells().BombCells()) TapCell(b.x, b.y);
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/mines"), "0");
}

TEST_F(MinesweeperScene, ATapOutsideTheBoardKeepsTheFirstTapForTheBoard) {
    Start(1);
    TapAt(ScreenOf("Canvas/GameplayUI/InfoBar") + Vector2{0, 60});   // above the board, off the bars
    // The protection of the first tap must not be used up by a tap that hits no cell, or the next
    // tap could explode.
    EXPECT_TRUE(Gm().firstClicked);
    // AMine returns a copy, so mx and my still name the tapped cell after its mine has moved
    // elsewhere.
    const auto [mx, my] = AMine();
    TapCell(mx, my);
    EXPECT_FALSE(Gm().firstClicked);
    EXPECT_TRUE(Cells().GetCell(mx, my).revealed);
    EXPECT_NE(Cells().GetCell(mx, my).type, Cell::Type::Mine) << "the first tap is never a mine";
    EXPECT_TRUE(Gm().canGetInput);
}

TEST_F(MinesweeperScene, PressingANumberHighlightsItsHiddenNeighbours) {
    Start(1);
    FirstTapOnBlank();
    const Cell* number = nullptr;
    for (const Cell& c : Cells().Cells())
        if (c.revealed && c.type == Cell::Type::Number) { number = &c; break; }
    ASSERT_NE(number, nullptr);
    // Just cells opened by the flood qualify, so the number already shows when it is pressed. Its
    // position is copied for the distance checks below.
    const int x = number->pos.x, y = number->pos.y;
    PressAt(CellScreen(x, y));
    int lit = 0;
    for (const Cell& c : Cells().Cells()) {
        if (!c.showHint) continue;
        ++lit;
        // A lit cell may be at most one step away on each axis, which describes the ring of eight
        // neighbours.
        EXPECT_LE(std::abs(c.pos.x - x), 1);
        EXPECT_LE(std::abs(c.pos.y - y), 1);
        EXPECT_FALSE(c.revealed);
        EXPECT_EQ(Grid().tilemap->GetTile({c.pos.x, c.pos.y})->sprite, Grid().board->tileHint);
    }
    EXPECT_GT(lit, 0);
    ReleaseAt(CellScreen(x, y));
    for (const Cell& c : Cells().Cells()) EXPECT_FALSE(c.showHint);
}

TEST_F(MinesweeperScene, FloodingAFlaggedCellGivesItsFlagBackToTheCounter) {
    Start(1);
    // Settles the layout as FirstTapOnBlank does, but opens nothing, because the blank cell has to
    // be flagged while it is still hidden.
    Gm().firstClicked = false;
    Grid().grid.FirstTap(0, 0, [](int lo, int) { return lo; });
    const Cell* blank = nullptr;
    for (const Cell& c : Cells().Cells())
        if (c.type == Cell::Type::Blank) { blank = &c; break; }
    ASSERT_NE(blank, nullptr);
    const int bx = blank->pos.x, by = blank->pos.y;
    Tap("Canvas/GameplayUI/BottomBar/flagBtn");
    TapCell(bx, by);
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/mines"), "7");
    Tap("Canvas/GameplayUI/BottomBar/uncoverBtn");
    // Looks for a blank cell that touches the flagged one. Two touching blanks belong to the same
    // region, so the flood from one reaches the other; tapping the flagged cell itself would be
    // refused.
    for (const Cell& c : Cells().Cells())   // open the region from another of its cells
        if (c.type == Cell::Type::Blank && !(c.pos.x == bx && c.pos.y == by) &&
            std::abs(c.pos.x - bx) <= 1 && std::abs(c.pos.y - by) <= 1) {
            TapCell(c.pos.x, c.pos.y);
            break;
        }
    // Also fails if the loop found no such neighbour, as then nothing was tapped.
    ASSERT_TRUE(Cells().GetCell(bx, by).revealed);
    EXPECT_EQ(events->posts[EventID::OnUnflagged], 1);
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/mines"), "8");
}

TEST_F(MinesweeperScene, ALossExplodesCracksTheScreenAndShowsTheLosePopupTwoSecondsLater) {
    Start(1);
    FirstTapOnBlank();
    // Sets a time that is easy to recognise: 72.5 s has to show as 01:12 in the popup, with the
    // half second cut off.
    Gm().timerValue = 72.5f;
    const auto [mx, my] = AMine();
    TapCell(mx, my);
    EXPECT_FALSE(Gm().canGetInput);
    EXPECT_EQ(Grid().tilemap->GetTile({mx, my})->sprite, Grid().board->tileExplode);
    // The loss runs in stages, and the waits add up: nothing posted at 0.4 s, the lose event by
    // 0.55 s, the cracked screen at 1.25 s and the popup by 2.65 s. Change a delay and these sums
    // have to be worked out again.
    RunSeconds(0.4f);
    EXPECT_EQ(events->posts[EventID::OnLoseLevel], 0);
    EXPECT_FALSE(FindAny("Canvas/GameplayUI/TopBar/backBtn")->GetComponent<engine::Button>()->interactable)
        << "no way off the board while its end is pending";
    RunSeconds(0.15f);
    EXPECT_EQ(events->posts[EventID::OnLoseLevel], 1);
    EXPECT_TRUE(Gm().gameOver);
    // Compares the whole list, so a second or different haptic call during the loss would fail as
    // well.
    EXPECT_EQ(devices.events, std::vector<std::string>{"impact:Heavy"});
    EXPECT_TRUE(FindAny("Main Camera")->GetComponent<CameraShake>()->shakeDuration > 0);
    EXPECT_TRUE(FindAny("ExplosionFx")->GetComponent<engine::ParticleSystem>()->IsAlive());
    RunSeconds(0.7f);
    EXPECT_TRUE(Shown("Canvas/brokenScene"));
    EXPECT_FALSE(Shown("Canvas/GameOverUI"));
    EXPECT_FALSE(FindAny("Canvas/GameplayUI/TopBar/backBtn")->GetComponent<engine::Button>()->interactable);
    RunSeconds(1.4f);
    EXPECT_TRUE(Shown("Canvas/GameOverUI/losePopup"));
    EXPECT_FALSE(Shown("Canvas/brokenScene"));
    EXPECT_EQ(TextOf("Canvas/GameOverUI/losePopup/Panel/timeUI"), "01:12") << "the time played";
    EXPECT_EQ(TextOf("Canvas/GameOverUI/losePopup/Panel/mineUI"), "8");

    // Closing the popup leaves the lost board on screen, so the back button has to work again.
    Tap("Canvas/GameOverUI/losePopup/Panel/btnClose");
    EXPECT_FALSE(Shown("Canvas/GameOverUI"));
    EXPECT_TRUE(FindAny("Canvas/GameplayUI/TopBar/backBtn")->GetComponent<engine::Button>()->interactable);
}

TEST_F(MinesweeperScene, WinsStoreRecordsUnlockTheNextModeAndShowTheBestTime) {
    Start(1);
    FirstTapOnBlank();
    // Set after the first dig, with the clock already running, so the final time is 50 s plus the
    // frames the remaining taps take.
    Gm().timerValue = 50;
    RevealEverySafeCell();
    EXPECT_TRUE(Gm().gameOver);
    EXPECT_FALSE(Gm().canGetInput);
    RunSeconds(0.6f);
    EXPECT_EQ(events->posts[EventID::OnNewRecord], 1) << "a first win is a record";
    EXPECT_TRUE(Shown("Canvas/GameOverUI/newRecordPopup"));
    EXPECT_EQ(TextOf("Canvas/GameOverUI/newRecordPopup/Panel/timeUI"), "00:50");
    const float best = ModeServices::Data<BestTimeData>()->GetBestTime(1);
    EXPECT_NEAR(best, 50, 1) << "the timer ran on while the last cells were tapped";
    EXPECT_TRUE(ModeServices::Settings()->IsUnlockMode(2));
    EXPECT_TRUE(E().Saves().Exists("BestTimeData")) << "the record is on disk before the scene is left";

    // The replay is started from the popup's own button, which has to hide the popup and open the
    // same mode again.
    Tap("Canvas/GameOverUI/newRecordPopup/Panel/btnReplay");
    RunSeconds(0.3f);
    EXPECT_FALSE(Shown("Canvas/GameOverUI"));
    EXPECT_EQ(Gm().currentLevel, 1);
    FirstTapOnBlank();
    // 60 s is well above the stored time of about 50, so the frames spent tapping cannot turn this
    // win into a record.
    Gm().timerValue = 60;   // slower: no record
    RevealEverySafeCell();
    RunSeconds(0.6f);
    // The total is 1 after two wins: the first was announced as a record alone, so OnWinLevel
    // belongs to the second.
    EXPECT_EQ(events->posts[EventID::OnWinLevel], 1);
    EXPECT_TRUE(Shown("Canvas/GameOverUI/winPopup"));
    EXPECT_EQ(TextOf("Canvas/GameOverUI/winPopup/Panel/timeUI"), "00:50") << "the win popup shows the best time";
    EXPECT_EQ(ModeServices::Data<BestTimeData>()->GetBestTime(1), best);
    EXPECT_EQ(E().Prefs().GetInt("done_ads"), 1);
}

TEST_F(MinesweeperScene, TheFirstWinOfTheLastModeIsCongratulated) {
    ModeServices::Settings()->UnlockMode(8);
    Start(8);
    FirstTapOnBlank();
    RevealEverySafeCell();
    RunSeconds(0.6f);
    EXPECT_EQ(events->posts[EventID::OnFirstWinLastLevel], 1);
    // A first win of the last mode is a record too by DecideWin, yet a single event goes out: the
    // congratulation takes the place of the record.
    EXPECT_EQ(events->posts[EventID::OnNewRecord], 0);
    EXPECT_TRUE(Shown("Canvas/GameOverUI/congratPopup"));
}

TEST_F(MinesweeperScene, NextLevelAdvancesFromIndexFourAndReplaysFromFive) {
    struct Case { int from, to; };
    for (Case c : {Case{4, 5}, Case{5, 5}}) {
        Start(c.from);
        // The game-over state is made by hand instead of playing a board to its end. The popup
        // component is then called directly with a step of 1.
        Ui().popupShowed = true;   // as a game-over popup leaves it
        FindAny("Canvas/GameOverUI")->SetActive(true);
        FindAny("Canvas/GameOverUI/winPopup")->GetComponent<PopupInteract>()->NextLevel(1);
        RunSeconds(0.3f);
        EXPECT_EQ(Gm().currentLevel, c.to) << c.from;
        EXPECT_FALSE(Gm().gameOver);
        EXPECT_TRUE(Gm().canGetInput);
        EXPECT_FALSE(Shown("Canvas/GameOverUI"));
        EXPECT_FALSE(Ui().popupShowed) << "back and replay work again on the next board";
        EXPECT_EQ(Cells().Width(), c.to == 5 ? 14 : 12);
    }
}

TEST_F(MinesweeperScene, HintsFlagMinesWithinTheBoardsLimitAndAreSavedOnlyByAGrant) {
    ModeServices::Settings()->UnlockMode(2);
    Start(2);   // VeryEasy, 10 mines
    // Twelve hints are more than the ten this board allows, so the board's limit is reached while
    // hints are still owned.
    Gm().hint = 12;
    const std::string button = "Canvas/GameplayUI/BottomBar/ShowHint";
    Tap(button);
    EXPECT_EQ(Gm().hint, 11);
    EXPECT_EQ(Gm().maxHint, 9);
    EXPECT_EQ(Cells().UnflaggedMineCount(), 9);
    EXPECT_EQ(events->posts[EventID::OnFlagged], 1) << "a hint's flag counts like any flag";
    RunFrames(1);
    EXPECT_EQ(TextOf("Canvas/GameplayUI/InfoBar/mines"), "9") << "the mines counter goes down with it";
    EXPECT_EQ(TextOf(button + "/HintBadge/UpdateHintCount"), "11");
    // With the first press this makes ten hints: 12 − 10 leaves 2, and all ten mines are flagged.
    for (int i = 0; i < 9; ++i) Tap(button);
    EXPECT_EQ(Gm().hint, 2);
    Tap(button);   // every mine flagged: nothing happens, nothing is spent
    EXPECT_EQ(Gm().hint, 2);
    // Two reasons now stop the button: no mine left to flag, and the board's ten hints used up.
    // Taking one flag off removes the first, so the next press tests the second alone. The flag is
    // changed on the grid directly, not by a tap.
    Grid().grid.Flag(Cells().BombCells()[0].x, Cells().BombCells()[0].y);   // unflag one
    Tap(button);
    EXPECT_EQ(Gm().hint, 2) << "ten hints per board of ten mines";
    EXPECT_EQ(Cells().UnflaggedMineCount(), 1);

    Relaunch();   // spent hints were never saved
    EXPECT_EQ(Gm().hint, 0);
    Start(2);
    Tap(button);
    EXPECT_TRUE(Shown("Canvas/GetHintPopup")) << "no hints owned: they are offered";
    Tap("Canvas/GetHintPopup/Panel/getThreeHint");   // no video can be shown here: no reward
    EXPECT_EQ(Gm().hint, 0);
    // Input is closed by hand, so the check after the grant shows that the grant itself opens it
    // again.
    Gm().canGetInput = false;
    Tap("Canvas/GetHintPopup/Panel/getOneHint");
    EXPECT_EQ(Gm().hint, 1);
    EXPECT_EQ(ModeServices::Data<BestTimeData>()->GetHintCount(), 1);
    EXPECT_FALSE(Shown("Canvas/GetHintPopup"));
    EXPECT_TRUE(Gm().canGetInput);
    EXPECT_TRUE(Ui().IsCounting());
    // This spends the granted hint in memory, leaving the saved count at 1, which is what the
    // relaunch reads back.
    Tap(button);
    Relaunch();
    EXPECT_EQ(Gm().hint, 1) << "the use after the grant is lost with the scene";
}

TEST_F(MinesweeperScene, TheTutorialBoardOffersNoHints) {
    Start(0);
    Tap("Canvas/GameplayUI/BottomBar/ShowHint");
    EXPECT_FALSE(Shown("Canvas/GetHintPopup"));
    EXPECT_FALSE(Ui().IsCounting());
    // One second longer than the default offer delay of 25 s, so a countdown running on this board
    // would have closed the input by now.
    RunSeconds(26);
    EXPECT_TRUE(Gm().canGetInput) << "no countdown closes the tutorial board";
}

TEST_F(MinesweeperScene, TheHintCountdownClosesInputAndOffersHints) {
    struct Case { int remote; float seconds; };
    for (Case c : {Case{0, 25}, Case{40, 40}}) {
        // The setting is written before the relaunch, so the new scene starts with it already in
        // the preferences. A value of 0 stands for the default of 25 s.
        E().Prefs().SetInt("ads_interval_hint", c.remote);
        Relaunch();
        Start(1);
        // Start has already used 0.3 s. For the default this checks at 24.3 s, just before the
        // offer, and after the next wait at 25.5 s, just after it.
        RunSeconds(c.seconds - 1.0f);
        EXPECT_TRUE(Gm().canGetInput) << c.remote;
        EXPECT_FALSE(Shown("Canvas/GetHintPopup"));
        RunSeconds(1.2f);
        EXPECT_FALSE(Gm().canGetInput) << c.remote;
        EXPECT_TRUE(Shown("Canvas/GetHintPopup"));
    }
    Tap("Canvas/GetHintPopup/Panel/getOneHint");
    // Replaying after the grant must begin a new countdown and still open the board after its
    // usual short delay.
    Tap("Canvas/GameplayUI/TopBar/replayBtn");
    EXPECT_TRUE(Ui().IsCounting()) << "the new board starts its own countdown";
    RunSeconds(0.3f);
    ASSERT_TRUE(Gm().canGetInput);
    const float timer = Gm().timerValue;
    FindAny("Canvas/GetHintPopup")->SetActive(true);
    Gm().canGetInput = false;
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Gm().timerValue, timer) << "the timer stands still while input is closed";
}

TEST_F(MinesweeperScene, BackReturnsToTheModeListAndTheGunTabLeavesForTheMainScene) {
    Start(1);
    Tap("Canvas/GameplayUI/TopBar/backBtn");
    EXPECT_TRUE(Shown("Canvas/ScreenMenu"));
    EXPECT_FALSE(Shown("Canvas/GameplayUI"));
    // The countdown has to stop with the board, or the hint offer could open over the mode list.
    EXPECT_FALSE(Ui().IsCounting());
    EXPECT_TRUE(Shown("Canvas/ScreenMenu/UiSelectMode"));
    EXPECT_EQ(Shown("Canvas/ScreenMenu/UiSelectMode/btnBomb"), E().HasScene("Mode1"))
        << "the bomb tab shows exactly when the time bomb scene is registered";
    // Set to 1 beforehand, so the 2 read at the end can be put down to the tap on the gun tab.
    E().Prefs().SetInt("noti_gun", 1);
    Tap("Canvas/ScreenMenu/UiSelectMode/btnGun");
    RunFrames(2);
    EXPECT_EQ(E().ActiveScene()->Name(), "MainScene");
    EXPECT_EQ(E().Prefs().GetInt("noti_gun"), 2);
}

TEST_F(MinesweeperScene, APressAndReleaseInOneFrameDigsLikeATap) {
    Start(1);
    const Vector2 at = CellScreen(2, 2);
    // Both events are fed before a frame runs, so the scene sees the press and the release
    // together. Code that looks just for a pointer held down at frame time would miss this click.
    E().GetInput().FeedPointerDown(at);
    E().GetInput().FeedPointerUp(at);
    RunFrames(1);
    EXPECT_TRUE(Cells().GetCell(2, 2).revealed) << "a mouse click within one frame is a tap";
    int revealed = 0;
    for (const Cell& c : Cells().Cells()) revealed += c.revealed;
    EXPECT_GT(revealed, 0);
}

TEST_F(MinesweeperScene, TheBackKeyClosesTheOpenPopupThenLeavesTheBoardThenTheScene) {
    Start(1);
    Tap("Canvas/GameplayUI/TopBar/btnSettings");
    ASSERT_TRUE(Shown("Canvas/SettingPopup"));
    // One press of the key undoes one layer: the popup first, then the board, then the scene. The
    // checks after each press make sure that it does not fall through to the next layer.
    Back();
    EXPECT_FALSE(Shown("Canvas/SettingPopup")) << "the popup closes as its save button does";
    EXPECT_TRUE(Shown("Canvas/GameplayUI"));
    EXPECT_TRUE(Gm().canGetInput);
    Back();
    RunFrames(2);
    EXPECT_TRUE(Shown("Canvas/ScreenMenu")) << "the board goes back to the mode list";
    EXPECT_FALSE(Shown("Canvas/GameplayUI"));
    Back();
    RunFrames(2);
    EXPECT_EQ(E().ActiveScene()->Name(), "MainScene") << "the mode list goes back to the main menu";
}

TEST_F(MinesweeperScene, TheBackKeyClosesTheRulesShownWithTheFirstBoardBeforeLeavingIt) {
    // The board is opened through the menu, not with Start, because Start marks the first section
    // as done and the rules would not open by themselves.
    Tap("Canvas/ScreenMenu/Modes/content/ModeItem[0]/btnMode");   // the rules open with the board
    ASSERT_TRUE(Shown("Canvas/TutorialPopup"));
    Back();
    RunFrames(2);
    EXPECT_FALSE(Shown("Canvas/TutorialPopup"));
    EXPECT_TRUE(Shown("Canvas/GameplayUI")) << "the board stays: the key closed the rules over it";
    EXPECT_TRUE(Gm().canGetInput);
}

TEST_F(MinesweeperScene, TheSettingsPopupAppliesAndStoresTheSwitches) {
    Start(1);
    Tap("Canvas/GameplayUI/TopBar/btnSettings");
    EXPECT_TRUE(Shown("Canvas/SettingPopup"));
    EXPECT_FALSE(Gm().canGetInput);
    Tap("Canvas/SettingPopup/Panel/voiceSetting");
    // The switch acts on the sound at once, while the stored setting keeps its old value until the
    // save button is tapped.
    EXPECT_FALSE(AudioManager::Instance()->isSoundOn);
    EXPECT_TRUE(Shown("Canvas/SettingPopup/Panel/voiceSetting/offButton"));
    Tap("Canvas/SettingPopup/Panel/vibrateSetting");
    EXPECT_TRUE(ModeServices::Settings()->HasSound()) << "stored only on save";
    Tap("Canvas/SettingPopup/Panel/btnSaveSetting");
    EXPECT_FALSE(ModeServices::Settings()->HasSound());
    EXPECT_FALSE(ModeServices::Settings()->HasVibration());
    EXPECT_FALSE(Shown("Canvas/SettingPopup"));
    EXPECT_TRUE(Gm().canGetInput);
}

TEST_F(MinesweeperScene, TheHelpPanelTurnsOnePageForASwipeAndMarksIt) {
    Start(1);
    Tap("Canvas/GameplayUI/TopBar/btnHelp");
    ASSERT_TRUE(Shown("Canvas/TutorialPopup"));
    EXPECT_FALSE(Gm().canGetInput);
    RunFrames(1);
    const std::string pages = "Canvas/TutorialPopup/Panel/Pages";
    const Vector2 from = ScreenOf(pages);
    PressAt(from);
    // Ten steps of 12 pixels to the left, 120 in all, a short drag that must still turn exactly
    // one page.
    for (int i = 1; i <= 10; ++i) {
        E().GetInput().FeedPointerMove(from - Vector2{float(i) * 12, 0});
        RunFrames(1);
    }
    ReleaseAt(from - Vector2{120, 0});
    RunFrames(2);
    auto* bar = FindAny("Canvas/TutorialPopup/Panel/Scrollbar")->GetComponent<engine::Scrollbar>();
    // The four pages lie at 0, 1/3, 2/3 and 1 on the scrollbar, so 1/3 is the second page.
    // CurrentPage counts from 1 and gives 2 for it.
    EXPECT_NEAR(bar->Value(), 1.0f / 3.0f, 1e-3f) << "one page on, whatever the drag's length";
    auto* anim = FindAny("Canvas/TutorialPopup")->GetComponent<ScrollbarAnimation>();
    EXPECT_EQ(anim->CurrentPage(), 2);
    EXPECT_EQ(FindAny("Canvas/TutorialPopup/Panel/groupOfNote/Dot2")->GetComponent<engine::Image>()->color, anim->orangeNode);
    EXPECT_EQ(FindAny("Canvas/TutorialPopup/Panel/groupOfNote/Dot1")->GetComponent<engine::Image>()->color,
              engine::Color::White());
    // The animation flag has to move with the page: set on the new page and cleared on the one
    // just left.
    EXPECT_TRUE(anim->page2Anim->GetBool("InPage"));
    EXPECT_FALSE(anim->page1Anim->GetBool("InPage"));
    // The button goes on from the page the swipe reached: two taps lead from page 2 to page 4, and
    // the third closes the panel.
    for (int i = 0; i < 2; ++i) Tap("Canvas/TutorialPopup/Panel/btnCloseTutotialPopup");   // on to page 4
    EXPECT_TRUE(Shown("Canvas/TutorialPopup"));
    Tap("Canvas/TutorialPopup/Panel/btnCloseTutotialPopup");
    EXPECT_TRUE(Gm().canGetInput);
}

TEST_F(MinesweeperScene, TheBoardGateLocksUnplayableBoardsAndReportsMissingScenes) {
    PlayableMode& record = *ModeServices::Data<PlayableMode>();
    EXPECT_TRUE(record.GetPlayableModeData(0));
    EXPECT_FALSE(record.GetPlayableModeData(1));
    EXPECT_FALSE(record.GetPlayableModeData(7));
    // Id 7 has no entry to change, so the value stays false. The call still writes the record,
    // which the check on the save file shows.
    record.SavePlayable(7, true);   // ignored, yet saved
    EXPECT_FALSE(record.GetPlayableModeData(7));
    EXPECT_TRUE(E().Saves().Exists("PlayableMode"));

    engine::SceneObject& canvas = *FindAny("Canvas");
    engine::SceneObject& notice = E().CreateUIObject("Notice", &canvas.GetTransform());
    notice.SetActive(false);
    // Builds a gate with its lock icon as a child. The id and icon are assigned within the same
    // batch as the component, and the tests read the lock's state right after this without running
    // a frame.
    auto gate = [&](int id) -> LoadModeCheck& {
        engine::SceneObject& o = E().CreateUIObject("LoadModeCheck", &canvas.GetTransform());
        engine::SceneObject& lock = E().CreateUIObject("lockIcon", &o.GetTransform());
        E().BeginBatch();
        auto& check = o.AddComponent<LoadModeCheck>();
        check.buttonID = id;
        check.lockIcon = &lock;
        E().EndBatch();
        return check;
    };
    LoadModeCheck& open = gate(0);
    LoadModeCheck& locked = gate(1);
    EXPECT_FALSE(open.lockIcon->ActiveSelf());
    EXPECT_TRUE(locked.lockIcon->ActiveSelf());
    engine::LogCapture log;
    // Board 0 is playable but its scene is not registered. The gate has to log that and show the
    // notice instead of trying to load.
    open.CheckPlayableMode(&notice);
    EXPECT_TRUE(log.Contains("Scene mode1 is not in this build"));
    EXPECT_TRUE(notice.ActiveSelf());
    // Hidden again, so that the notice seen next must come from the locked gate.
    notice.SetActive(false);
    locked.CheckPlayableMode(&notice);
    EXPECT_TRUE(notice.ActiveSelf());
    // A frame is run before the last check, so a scene change asked for by either gate would have
    // a chance to show.
    RunFrames(1);
    EXPECT_EQ(E().ActiveScene()->Name(), propbox::kMinesweeperScene);
}
