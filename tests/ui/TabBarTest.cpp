// The scene tab bar past seven tabs: each tab keeps the narrowest width, the row overflows the
// bar, and a drag along it brings the last tab into the bar, where a tap loads its scene.
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/AppWorld.h"
#include "tests/support/ScopedModes.h"
#include "ui/UiSelectMode.h"

using namespace propbox;

namespace {

class TabBar : public testing_support::AppWorld {
protected:
    TabBar() {
        scenes::EnsureModes();
        for (int i = 0; i < 6; ++i) {
            ModeModule m;
            m.name = "extra" + std::to_string(i);
            // The last round makes scene Extra5, which the test finds again as the button
            // btnExtra5 and as the active scene's name.
            const std::string scene = "Extra" + std::to_string(i);
            // The scene's builder is empty because the test only asks which scene is active.
            m.scenes.push_back({scene, 60 + i, [](SceneContext&) {}});
            m.tabs.push_back({m.name, scene, "tab_gun", nullptr, 10 + i, "", true});
            ModeRegistry::Get().Add(std::move(m));
        }
    }
    // When the path finds no single object, FindAny has already failed the test, and the empty
    // rectangle avoids a null dereference here.
    engine::Rect Box(const std::string& path) {
        engine::SceneObject* o = FindAny(path);
        return o ? o->GetRectTransform()->WorldRect() : engine::Rect{};
    }
    // A member is built before the constructor's body runs, so the copy is taken before the extra
    // modes are added.
    testing_support::ScopedModes modes;
};

}  // namespace

TEST_F(TabBar, PastSevenTabsTheBarScrollsAndEachTabKeepsItsWidth) {
    E().Prefs().SetInt("Tutorials", 1);
    LoadApp();
    PassFirstScreens();
    const std::string bar = "ScreenSelectMode/UiSelectMode";
    auto* tabs = FindAny(bar)->GetComponent<UiSelectMode>();
    ASSERT_EQ(tabs->tabs.size(), ModeRegistry::Get().TabEntries().size());
    // Without more tabs than kMaxTabs the row need not overflow, and the checks below would prove
    // nothing about scrolling.
    ASSERT_GT(tabs->tabs.size(), size_t(UiSelectMode::kMaxTabs));
    const engine::Rect whole = Box(bar);
    for (const UiSelectMode::Tab& t : tabs->tabs)
        EXPECT_NEAR(t.button->GetSceneObject().GetRectTransform()->WorldRect().width, UiSelectMode::kMinTab, 0.5f) << t.tab;
    EXPECT_GT(Box(bar + "/btnExtra5").x, whole.x + whole.width) << "the last tab starts off the bar";

    // The pointer moves 900 canvas units to the left, pulling the right end of the row into view.
    ASSERT_TRUE(Drag(bar + "/Tabs", -900, 0, 0.4f));
    RunSeconds(0.5f);
    const engine::Rect last = Box(bar + "/btnExtra5");
    EXPECT_LE(last.x + last.width, whole.x + whole.width + 0.5f) << "dragged into the bar";
    EXPECT_GE(last.x, whole.x);
    ASSERT_TRUE(Tap(bar + "/btnExtra5"));
    // The load is carried out by running frames, so the name is read after them.
    RunFrames(3);
    EXPECT_EQ(E().ActiveScene()->Name(), "Extra5");
}
