// The UI kit's gallery: one page that builds each widget of the kit once, drawn by the app's
// compositor and written to UiKitGallery.png beside the test, to look at when the kit changes.
// Each widget must draw something inside its own box, and every box lies on the canvas.
#include <cmath>
#include <string>
#include <vector>

#include "engine/sdl/SoftwareRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"
#include "scenes/ServicesContent.h"
#include "tests/support/TestWorld.h"
#include "ui/Palette.h"
#include "ui/PropIcons.h"
#include "ui/UiKit.h"

using namespace propbox;
using engine::SceneObject;
using engine::Vector2;

namespace {

class UiKitGallery : public testing_support::TestWorld {
protected:
    UiKitGallery() {
        // Several widgets below take their captions by key, such as "menu_subtitle", so the
        // locales are set up before any is built.
        scenes::EnsureLocales();
        E().SetScreenSize(540, 960);
        SceneObject& cam = E().CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        SceneObject& canvas = E().CreateUIObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        engine::CanvasGroup* group = nullptr;
        page = &UiKit::Page(canvas.GetTransform(), "Gallery", group);
        // This fill is the colour DrawsInItsBox compares with: a pixel that still shows it counts
        // as not drawn on.
        UiKit::Panel(*page, Palette::Background(), 0);
    }

    // A gallery cell of `size` with its top-left at (x, y) from the page's top-left.
    SceneObject& Cell(const std::string& name, float x, float y, Vector2 size) {
        // Offsets from the top-left anchor grow upwards, so y is negated: a cell asked for at y =
        // 280 sits at -280.
        SceneObject& o = UiKit::Node(page->GetTransform(), name, {0, 1}, {0, 1}, {x, -y}, size);
        // Being listed here is what gets a cell checked at the end of the test.
        widgets.push_back(&o);
        return o;
    }

    // Whether some pixel inside `o` differs from the page's background.
    bool DrawsInItsBox(SceneObject& o) {
        // The box is probed at 23 by 23 inner points, leaving out its edges. A cell of 600 by 120
        // is read every 25 units across and every 5 down, so a detail finer than that can be
        // missed.
        const engine::Rect r = o.GetRectTransform()->WorldRect();
        const engine::Color bg = Palette::Background();
        for (int i = 1; i < 24; ++i)
            for (int j = 1; j < 24; ++j) {
                const Vector2 at = engine::Canvas::CanvasToScreen(E(), {r.x + r.width * float(i) / 24,
                                                                        r.y + r.height * float(j) / 24});
                const engine::Color c = screen.PixelAt(int(at.x), int(at.y));
                // The differences of the three channels are summed, and 0.05 is about 13 steps of
                // 255 in total, so slight rounding of the background does not count as drawing.
                if (std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 0.05f) return true;
            }
        return false;
    }

    SceneObject* page = nullptr;
    // Plain pointers to objects of the fixture's engine: a Reboot would leave them and `page`
    // dangling.
    std::vector<SceneObject*> widgets;
    engine::SoftwareRenderer screen;
};

}  // namespace

TEST_F(UiKitGallery, EachWidgetDrawsInItsBox) {
    const UiKit::TopBar bar = UiKit::BuildTopBar(page->GetTransform(), "settings_title");
    // The top bar is not made through Cell, so it is added to the checked widgets by hand.
    widgets.push_back(bar.bar);

    // Both icon buttons share one cell and are checked together: the check passes as soon as
    // either draws.
    engine::Transform& buttons = Cell("IconButtons", 48, 280, {500, 140}).GetTransform();
    UiKit::IconButton(buttons, "Square", {0, 0.5f}, {0, 0}, PropIconSprite(PropIcon::Gear, 80));
    UiKit::IconButton(buttons, "Round", {0, 0.5f}, {180, 0}, PropIconSprite(PropIcon::Globe, 84),
                      {.inset = 28, .radius = UiKit::kTouch / 2});
    UiKit::AddButton(Cell("Button", 560, 280, {472, 140}), Palette::Cyan(), "settings_close", 48, Palette::Background());
    UiKit::AddIconButton(Cell("IconCaptionButton", 48, 460, {600, 120}), Palette::Raised(), "menu_all_props",
                         PropIconSprite(PropIcon::Collection, 80), 44);
    UiKit::Switch(Cell("Switch", 48, 620, UiKit::kSwitch)).SetIsOnWithoutNotify(true);
    // Left as it was built, beside the one turned on, so the picture shows both; it starts at x =
    // 272.
    UiKit::Switch(Cell("SwitchOff", 48 + 224, 620, UiKit::kSwitch));
    UiKit::Panel(Cell("Panel", 48, 860, {300, 200}), Palette::Panel());
    UiKit::Picture(Cell("Picture", 380, 860, {200, 200}), PropIconSprite(PropIcon::Saber, 200));
    UiKit::AddImage(Cell("Card", 620, 860, {300, 340}), engine::Color::White(),
                    UiKit::CardSprite("gallery_card", engine::Color::Hex("#2C3340"), engine::Color::Hex("#1A1E27")));
    UiKit::Label(Cell("Label", 520, 620, {500, 80}), "Label 42", 40, false, Palette::Text());
    UiKit::Caption(Cell("Caption", 520, 720, {500, 80}), "menu_subtitle", 40, false, Palette::SecondaryText());

    SceneObject& list = Cell("VerticalScroll", 48, 1240, {450, 500});
    UiKit::Panel(list, Palette::Panel());
    const UiKit::ScrollView view = UiKit::VerticalScroll(list.GetTransform(), "View", "content", 24, 24, 24, 24);
    // The content is 900 high in a list of 500, so there is something to scroll. The four rows
    // start 130 apart and are 110 high, leaving gaps of 20; the last one spans 390 to 500.
    view.content->SetSizeDelta({0, 900});
    for (int i = 0; i < 4; ++i)
        UiKit::Panel(UiKit::Node(view.content->GetSceneObject().GetTransform(), "Row", {0.5f, 1}, {0.5f, 1},
                                 {0, -float(i) * 130}, {400, 110}),
                     Palette::Raised());
    SceneObject& grid = Cell("GridScroll", 540, 1240, {492, 500});
    UiKit::Panel(grid, Palette::Panel());
    const UiKit::GridScrollView cells = UiKit::GridScroll(grid.GetTransform(), "View", "content", {200, 200}, 2, 24, 24,
                                                           24, 24);
    // The grid places its children itself, so none is given a position. Six in two columns make
    // three rows, 600 high before any gaps, which is more than the cell's 500.
    for (int i = 0; i < 6; ++i) UiKit::Panel(UiKit::Child(*cells.content, "GridCell"), Palette::Raised());

    RunFrames(2);
    // PixelAt reads what this renderer drew last, so the draw has to come before the first
    // DrawsInItsBox.
    screen.Draw(E());
    // Saved before the widgets are checked, so the picture is there to look at even when one of
    // them fails.
    EXPECT_TRUE(screen.SaveScreenshot(E(), "UiKitGallery.png"));
    for (SceneObject* w : widgets) {
        SCOPED_TRACE(w->Name());
        EXPECT_TRUE(DrawsInItsBox(*w));
        const engine::Rect r = w->GetRectTransform()->WorldRect();
        EXPECT_GE(r.x, 0);
        // The cells furthest right end at 540 + 492 = 1032 and the lowest at 1240 + 500 = 1740; a
        // cell added beyond the reference size fails here.
        EXPECT_LE(r.x + r.width, engine::Canvas::kReferenceWidth);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.y + r.height, engine::Canvas::kReferenceHeight);
    }
}
