#include "engine/ui/ColorPicker.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RecyclableScrollList.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace ui_test;

namespace {
class Effects : public UiWorld {};

bool Near(Color a, Color b, float eps = 1e-3f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps &&
           std::fabs(a.a - b.a) < eps;
}
}  // namespace

TEST_F(Effects, AShineSweepsAcrossOnceAndReplaysFromTheStart) {
    SceneObject& cell = Box("cell", {100, 100, 400, 300});
    cell.AddComponent<VerticalLayoutGroup>();   // the band is no layout child
    ShineEffect& shine = cell.AddComponent<ShineEffect>();
    shine.duration = 0.5f;
    Image& band = *shine.Band();
    RectTransform& brt = *band.GetSceneObject().GetRectTransform();
    EXPECT_FALSE(band.Enabled());
    EXPECT_FALSE(band.raycastTarget);
    ASSERT_NE(band.GetTransform().Parent()->GetSceneObject().GetComponent<RectMask>(), nullptr);

    shine.Play();
    float start = brt.WorldRect().Center().x;
    EXPECT_LT(start, 100);   // starts left of the cell
    RunFrames(1);
    EXPECT_TRUE(band.Enabled());
    RunSeconds(0.25f);
    EXPECT_NEAR(shine.Progress(), 0.5f, 0.05f);
    EXPECT_NEAR(brt.WorldRect().Center().x, 300, 40);
    shine.Play();   // a replay mid-sweep starts over
    EXPECT_FLOAT_EQ(shine.Progress(), 0);
    EXPECT_NEAR(brt.WorldRect().Center().x, start, 1);
    RunSeconds(0.6f);
    EXPECT_FALSE(shine.IsPlaying());
    EXPECT_FALSE(band.Enabled());

    shine.loop = true;
    shine.loopDelay = 0.2f;
    shine.Play();
    RunSeconds(0.6f);   // the sweep ended, the pause runs
    EXPECT_TRUE(shine.IsPlaying());
    EXPECT_FALSE(band.Enabled());
    RunSeconds(0.2f);
    EXPECT_TRUE(band.Enabled());
    EXPECT_LT(shine.Progress(), 0.3f);
    cell.SetActive(false);
    EXPECT_FALSE(shine.IsPlaying());
}

TEST_F(Effects, HsvAndRgbConvertBothWays) {
    struct Case { float h, s, v; Color rgb; };
    const Case cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},      {1.0f / 3, 1, 1, {0, 1, 0, 1}}, {2.0f / 3, 1, 1, {0, 0, 1, 1}},
        {0.5f, 0.5f, 1, {0.5f, 1, 1, 1}}, {0.25f, 1, 0.5f, {0.25f, 0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(ColorPicker::HsvToRgb(c.h, c.s, c.v), c.rgb)) << c.h;
        float h = -1, s = -1, v = -1;
        ColorPicker::RgbToHsv(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-4f);
        EXPECT_NEAR(s, c.s, 1e-4f);
        EXPECT_NEAR(v, c.v, 1e-4f);
    }
    float h = 0.7f, s = 0.3f, v = 0.3f;
    ColorPicker::RgbToHsv({0.4f, 0.4f, 0.4f, 1}, h, s, v);   // a grey keeps the hue it had
    EXPECT_FLOAT_EQ(h, 0.7f);
    EXPECT_FLOAT_EQ(s, 0);
}

TEST_F(Effects, AColorPickerReportsEveryChangeAndCanBeSet) {
    // 600 wide: a 96-tall hue bar at the bottom, the box above it from y 120 to 600.
    SceneObject& o = Element("picker", {240, 600, 600, 600});
    ColorPicker& picker = o.AddComponent<ColorPicker>();
    std::vector<Color> seen;
    picker.onColorChanged.AddListener([&](Color c) { seen.push_back(c); });
    RunFrames(1);

    picker.SetColor({1, 0, 0, 1});
    picker.SetColor({1, 0, 0, 1});   // no change, no report
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(picker.SaturationValueHandle()->AnchorMin(), (Vector2{1, 1}));
    EXPECT_EQ(picker.HueHandle()->AnchorMin().x, 0);

    Tap({240 + 200, 600 + 48});   // a third along the hue bar: green
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(Near(seen.back(), {0, 1, 0, 1}));
    EXPECT_NEAR(picker.HueHandle()->AnchorMin().x, 1.0f / 3, 1e-4f);

    // Dragging in the box: left edge is white-ish (no saturation), bottom is black.
    Press({240 + 300, 600 + 120 + 480});   // top middle: half saturation, full value
    EXPECT_TRUE(Near(seen.back(), {0.5f, 1, 0.5f, 1}));
    MoveTo({240, 600 + 120 + 480});
    MoveTo({240, 600 + 120});
    Release({240, 600 + 120});
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_TRUE(Near(seen[3], {1, 1, 1, 1}));
    EXPECT_TRUE(Near(seen.back(), {0, 0, 0, 1}));

    picker.SetColorWithoutNotify({1, 1, 1, 1});   // white: no saturation, full value
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(picker.GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(picker.SaturationValueHandle()->AnchorMin(), (Vector2{0, 1}));
    EXPECT_NEAR(picker.Hue(), 1.0f / 3, 1e-4f);   // the hue bar stays where it was
    Color odd{0.2f, 0.4f, 0.6f, 0.5f};
    picker.SetColor(odd);
    EXPECT_EQ(picker.GetColor(), odd);   // exactly the colour set, alpha too
    EXPECT_EQ(seen.back(), odd);

    picker.interactable = false;
    Tap({240 + 500, 600 + 48});
    EXPECT_EQ(seen.size(), 6u);
}

namespace {
// 100 rows of 100 units in a 600×500 view at (240, 700).
class RecycledList : public UiWorld {
protected:
    RecycledList() {
        SceneObject& v = Box("list", {240, 700, 600, 500});
        v.AddComponent<RectMask>();
        E().BeginBatch();
        list = &v.AddComponent<RecyclableScrollList>();
        SceneObject& c = E().CreateUIObject("content", &v.GetTransform());
        list->content = c.GetRectTransform();
        list->horizontal = false;
        list->cellTemplate = Prefab{"ListGun", [](SceneObject& root) {
            root.GetRectTransform()->SetSizeDelta({600, 100});
            root.AddComponent<Image>();
            SceneObject& label = root.GetEngine().CreateUIObject("label", &root.GetTransform());
            label.AddComponent<Text>();
        }, true};
        list->itemCount = [this] { return rows; };
        list->bindCell = [this](SceneObject& cell, int index) {
            cell.FindChild("label")->GetComponent<Text>()->text = "row " + std::to_string(index);
            ++binds;
        };
        E().EndBatch();
        RunFrames(1);
    }
    // The row shown under a canvas point, by its label.
    std::string RowAt(Vector2 at) {
        UIRaycastHit hit = EventSystem::Raycast(E(), ToScreen(at));
        if (!hit || hit.graphic->Name() != "ListGun") return "-";
        return hit.graphic->GetSceneObject().FindChild("label")->GetComponent<Text>()->text;
    }
    int ActiveCells() {
        int n = 0;
        for (Transform* t : list->content->Children()) n += t->GetSceneObject().ActiveSelf() ? 1 : 0;
        return n;
    }

    RecyclableScrollList* list = nullptr;
    int rows = 100;
    int binds = 0;
};
}  // namespace

TEST_F(RecycledList, OnlyTheRowsInViewHaveCells) {
    EXPECT_EQ(list->ItemCount(), 100);
    EXPECT_EQ(list->content->Size().y, 10000);
    EXPECT_LE(list->CellCount(), 7);   // five in view and one spare beyond the edge
    EXPECT_EQ(RowAt({400, 1150}), "row 0");
    EXPECT_EQ(RowAt({400, 750}), "row 4");

    list->ScrollToIndex(50);
    RunFrames(1);
    EXPECT_EQ(RowAt({400, 1150}), "row 50");
    EXPECT_EQ(RowAt({400, 750}), "row 54");
    EXPECT_NE(list->CellForIndex(52), nullptr);
    EXPECT_EQ(list->CellForIndex(10), nullptr);

    int cellsBefore = list->CellCount();
    Drag({400, 800}, {400, 1130}, 11);   // scroll on by about three rows by hand
    RunSeconds(2);
    EXPECT_EQ(list->CellCount(), cellsBefore);   // cells were reused, none made
    int first = int(list->content->AnchoredPosition().y / 100);
    EXPECT_GT(first, 51);
    EXPECT_EQ(RowAt({400, 1199}), "row " + std::to_string(first));

    list->ScrollToIndex(1000);   // clamps to the end
    RunFrames(1);
    EXPECT_EQ(RowAt({400, 750}), "row 99");
}

TEST_F(RecycledList, ReloadingFollowsTheDataCount) {
    rows = 3;
    list->ReloadData();
    RunFrames(1);
    EXPECT_EQ(ActiveCells(), 3);
    EXPECT_EQ(RowAt({400, 950}), "row 2");
    EXPECT_EQ(RowAt({400, 750}), "-");
    int before = binds;
    list->RefreshCells();
    EXPECT_EQ(binds, before + 3);

    rows = 0;
    list->ReloadData();
    EXPECT_EQ(ActiveCells(), 0);
    EXPECT_EQ(list->content->Size().y, 0);

    LogCapture capture;
    list->bindCell = nullptr;
    list->itemCount = nullptr;
    list->ReloadData();   // no data source: an empty list and a message, nothing worse
    EXPECT_TRUE(capture.Contains("no item count"));
    EXPECT_EQ(ActiveCells(), 0);
}
