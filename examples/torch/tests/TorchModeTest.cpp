// The torch example registered beside the app's modes, as a fifth mode of the main menu: its
// button comes after the others, clear of the tab bar once the menu scrolls to it, and opens its
// page, whose switch drives the torch; its tab joins the bar and loads its scene, whose back
// control returns to the main menu.
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "examples/torch/ScreenTorch.h"
#include "tests/support/AppWorld.h"
#include "tests/support/ScopedModes.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {
void RegisterMode_torch(ModeRegistry& registry);
}

using namespace propbox;

namespace {

struct CanvasBox {
    float left, top, right, bottom;   // canvas units, origin top-left
};

// Each test gets the app's modes plus the torch, with devices installed before the app loads.
class TorchMode : public testing_support::AppWorld {
protected:
    // The count is taken after the app's modes exist and before the torch registers, so the first
    // test can expect exactly one more entry.
    TorchMode() {
        scenes::EnsureModes();
        modesBefore = ModeRegistry::Get().MenuEntries().size();
        RegisterMode_torch(ModeRegistry::Get());
        InstallDevices(true);
    }

    // World y grows upwards, so both edges are flipped against the reference height: on a canvas
    // 1000 high, a rectangle at y 100 with height 50 gets top 850 and bottom 900. A path that
    // finds nothing gives an all-zero box, not a failure.
    CanvasBox Box(const std::string& path) {
        engine::SceneObject* o = FindAny(path);
        if (!o) return {};
        const engine::Rect r = o->GetRectTransform()->WorldRect();
        const float h = engine::Canvas::kReferenceHeight;
        return {r.x, h - r.yMax(), r.x + r.width, h - r.y};
    }

    // The preference is written before the load so that it is in place while the app starts. A
    // failed ASSERT in here leaves only this helper, and the calling test runs on.
    void OpenMenu() {
        E().Prefs().SetInt("Tutorials", 1);
        LoadApp();
        PassFirstScreens();
        ASSERT_TRUE(UIManager::Instance()->GetScreen("ScreenSelectMode")->isShowing);
    }

    // As a member it is built before the constructor's body registers the torch, which lets it
    // enclose that registration.
    testing_support::ScopedModes modes;   // the torch goes with the test
    size_t modesBefore = 0;
};

}  // namespace

TEST_F(TorchMode, ItsMenuButtonFollowsTheOthersClearOfTheTabBarAndOpensItsPage) {
    ASSERT_EQ(ModeRegistry::Get().MenuEntries().size(), modesBefore + 1) << "registered beside the app's modes";
    OpenMenu();
    // Read once and compared with the button both before and after the drag. Box measures
    // downwards, so a larger value is lower on the screen.
    const float barTop = Box("ScreenSelectMode/UiSelectMode").top;
    const CanvasBox last = Box("ScreenSelectMode/btnTorch");
    EXPECT_GT(last.top, Box("ScreenSelectMode/btnTimeBomb").bottom) << "a row of its own, under the first four";
    EXPECT_GT(Box("ScreenSelectMode/btnAllProps").top, last.bottom) << "All props comes after the last row";
    EXPECT_GT(last.bottom, barTop) << "past the tab bar until the menu scrolls";

    // The menu scrolls until the row is above the bar.
    ASSERT_TRUE(Drag("ScreenSelectMode/ModeList", 0, -800, 0.4f));
    RunSeconds(0.5f);
    // A box is a snapshot: `last` still holds the place before the scroll, so the button is
    // measured again.
    const CanvasBox shown = Box("ScreenSelectMode/btnTorch");
    EXPECT_GE(shown.left, 0);
    EXPECT_LE(shown.right, engine::Canvas::kReferenceWidth);
    EXPECT_GE(shown.top, Box("ScreenSelectMode/ModeList").top) << "inside the menu's view";
    EXPECT_LT(shown.bottom, barTop) << "clear of the tab bar";

    ASSERT_TRUE(Tap("ScreenSelectMode/btnTorch"));
    auto* page = UIManager::Instance()->GetScreen<ScreenTorch>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isShowing);
    EXPECT_FALSE(UIManager::Instance()->GetScreen("ScreenSelectMode")->isShowing);

    // The switch is left on, so going back has a lit torch to put out.
    ASSERT_TRUE(Tap("ScreenTorch/toggleTorch"));
    EXPECT_TRUE(engine::Devices::GetCamera().TorchOn());
    ASSERT_TRUE(Tap("ScreenTorch/TopBar/btnBack"));
    EXPECT_FALSE(engine::Devices::GetCamera().TorchOn()) << "the torch goes out with its page";
    EXPECT_TRUE(UIManager::Instance()->GetScreen("ScreenSelectMode")->isShowing);
}

TEST_F(TorchMode, ItsTabJoinsTheBarAndLoadsItsScene) {
    OpenMenu();
    auto* bar = FindAny("ScreenSelectMode/UiSelectMode")->GetComponent<UiSelectMode>();
    // Equal sizes also prove the list is not empty, since the torch has added its own entry, so
    // back() has an element to read.
    ASSERT_EQ(bar->tabs.size(), ModeRegistry::Get().TabEntries().size());
    EXPECT_EQ(bar->tabs.back().tab, "light");
    EXPECT_EQ(bar->btnGun.Get(), bar->FindTab("gun")->button.Get()) << "the named tabs are aliases into the list";
    const CanvasBox tab = Box("ScreenSelectMode/UiSelectMode/btnLight");
    const CanvasBox whole = Box("ScreenSelectMode/UiSelectMode");
    EXPECT_GE(tab.left, whole.left);
    EXPECT_LE(tab.right, whole.right + 0.5f) << "five tabs share the bar";

    ASSERT_TRUE(Tap("ScreenSelectMode/UiSelectMode/btnLight"));
    RunFrames(3);
    ASSERT_EQ(E().ActiveScene()->Name(), "Torch");
    // No page manager opens the page here: showAtStart makes ScreenTorch::Start show it.
    EXPECT_TRUE(Visible("ScreenTorch/toggleTorch"));
    EXPECT_FALSE(FindAny("ScreenTorch/UiSelectMode/btnLight")->GetComponent<engine::Button>()->interactable)
        << "the bar marks the scene it is in";

    ASSERT_TRUE(Tap("ScreenTorch/TopBar/btnBack")) << "no menu in this scene: back loads the main scene's";
    RunFrames(3);
    ASSERT_EQ(E().ActiveScene()->Name(), "MainScene");
    EXPECT_TRUE(UIManager::Instance()->GetScreen("ScreenSelectMode")->isShowing);
}
