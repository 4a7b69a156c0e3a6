/*
 * Builds small trees of UI elements, runs the layout over them and compares the resulting
 * rectangles with sizes worked out by hand. Group components place and size their children, layout
 * elements supply minimum, preferred and flexible widths, and size fitters let an element take its
 * size from its content. Tests either rebuild one subtree directly or run a frame and let the
 * canvas do it. Expected positions are bottom-left corners relative to the parent with y pointing
 * up, so a column's first child has the largest y.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace ui_test;

namespace {
class Layout : public UiWorld {
protected:
    // The measurer is set through a static call and so outlives the test that installed it, while
    // its lambda refers to that test's locals. Resetting it here keeps later tests on the built-in
    // estimate.
    ~Layout() override { UILayout::SetTextMeasurer(nullptr); }
    // World rectangle of a child relative to its parent's bottom-left corner.
    static Rect InParent(const SceneObject& o) {
        // World rectangles take pivots and anchors out of the comparison. The cast is unchecked,
        // so the element's parent must have a RectTransform.
        Rect r = o.GetRectTransform()->WorldRect();
        Rect p = static_cast<RectTransform*>(o.GetTransform().Parent())->WorldRect();
        return {r.x - p.x, r.y - p.y, r.width, r.height};
    }
    static void ExpectRect(const SceneObject& o, Rect want) {
        Rect got = InParent(o);
        // The element's name is printed on failure, since many calls share these lines.
        EXPECT_NEAR(got.x, want.x, 1e-3f) << o.Name();
        EXPECT_NEAR(got.y, want.y, 1e-3f) << o.Name();
        EXPECT_NEAR(got.width, want.width, 1e-3f) << o.Name();
        EXPECT_NEAR(got.height, want.height, 1e-3f) << o.Name();
    }
    LayoutElement& Sizes(SceneObject& o, float minW, float prefW, float flexW) {
        auto& le = o.AddComponent<LayoutElement>();
        le.minWidth = minW;
        le.preferredWidth = prefW;
        le.flexibleWidth = flexW;
        return le;
    }
};
}  // namespace

TEST_F(Layout, ColumnsStackChildrenByPaddingSpacingAndAlignment) {
    // Only the first child's corner is listed; the third is derived from it. In the centred case
    // 330 - 160 leaves 170 of height, so the stack starts 85 below the top padding, and 370 - 100
    // leaves 270 of width, 135 on each side.
    struct Case { TextAlign align; Vector2 first; };
    // 400×400 group, padding left 10 right 20 top 30 bottom 40, spacing 5, three 100×50 children:
    // the stack is 160 tall; room inside is 370 × 330.
    const Case cases[] = {
        {TextAlign::UpperLeft, {10, 400 - 30 - 50}},
        {TextAlign::MiddleCenter, {10 + 135, 400 - 30 - 85 - 50}},
        {TextAlign::LowerRight, {10 + 270, 40 + 110}},
    };
    for (const Case& c : cases) {
        SceneObject& g = Element("group", {0, 0, 400, 400});
        auto& v = g.AddComponent<VerticalLayoutGroup>();
        v.padding = {10, 20, 30, 40};
        v.spacing = 5;
        v.childAlignment = c.align;
        SceneObject* kids[3];
        for (int i = 0; i < 3; ++i) kids[i] = &Element("k" + std::to_string(i), {0, 0, 100, 50}, &g.GetTransform());
        // It sits between the stacked children and the inactive one, and must keep the rectangle
        // it was given without taking a slot.
        SceneObject& ignored = Element("ignored", {7, 7, 10, 10}, &g.GetTransform());
        ignored.AddComponent<LayoutElement>().ignoreLayout = true;
        SceneObject& off = Element("off", {0, 0, 100, 50}, &g.GetTransform());
        // An inactive child takes no room. Counting it would make the stack 215 tall instead of
        // 160 and shift the centred and lower cases.
        off.SetActive(false);
        UILayout::Rebuild(*g.GetRectTransform());
        ExpectRect(*kids[0], {c.first.x, c.first.y, 100, 50});
        // Two steps of height plus spacing: 2 × (50 + 5) = 110.
        ExpectRect(*kids[2], {c.first.x, c.first.y - 110, 100, 50});
        ExpectRect(ignored, {7, 7, 10, 10});
        E().DestroyImmediate(g);
    }
}

TEST_F(Layout, RowsShareWidthByMinimumPreferredAndFlexibleSizes) {
    // Spacing comes off first. At width 320, 300 is left to share; the minimums add up to 200 and
    // the preferred sizes to 400, so each child gets half of its own gap: 50 + 25, 50 + 75 and 100
    // + 0.
    struct Case { float width; float a, b, c; };
    // a: min 50 pref 100; b: min 50 pref 200 flexible 1; c: min 100 pref 100 flexible 3;
    // spacing 10 (20 in all).
    const Case cases[] = {
        {420, 100, 200, 100},              // exactly the preferred sizes
        {820, 100, 300, 400},              // 400 spare: a quarter to b, three quarters to c
        {220, 50, 50, 100},                // only the minimums fit
        {320, 75, 125, 100},               // halfway between minimum and preferred
    };
    SceneObject& g = Element("row", {0, 0, 420, 100});
    auto& h = g.AddComponent<HorizontalLayoutGroup>();
    h.spacing = 10;
    // The children start 1×1, so the expected widths and heights appear only if the group sets
    // them.
    h.childControlWidth = true;
    h.childControlHeight = true;
    h.childForceExpandHeight = true;
    SceneObject& a = Element("a", {0, 0, 1, 1}, &g.GetTransform());
    SceneObject& b = Element("b", {0, 0, 1, 1}, &g.GetTransform());
    SceneObject& c = Element("c", {0, 0, 1, 1}, &g.GetTransform());
    // The negative flexible width gives a no share of the spare room, so it stays at 100 in the
    // widest case.
    Sizes(a, 50, 100, -1);
    Sizes(b, 50, 200, 1);
    Sizes(c, 100, 100, 3);
    for (const Case& k : cases) {
        // The same row is resized for each case, so a result must not depend on the widths left by
        // the case before it.
        g.GetRectTransform()->SetSizeDelta({k.width, 100});
        UILayout::Rebuild(*g.GetRectTransform());
        ExpectRect(a, {0, 0, k.a, 100});
        ExpectRect(b, {k.a + 10, 0, k.b, 100});
        ExpectRect(c, {k.a + k.b + 20, 0, k.c, 100});
    }
}

TEST_F(Layout, GridsFillCellsFromTheirStartCorner) {
    // With two columns, child 4 is alone in the third row, two steps of 110 from the first: 300 -
    // 220 = 80. Starting at the right swaps the columns within the 210-wide block but does not
    // move the block to the group's right edge, so child 0 is at x 110, not 300.
    struct Case {
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Constraint constraint;
        float width;
        Vector2 first, last;   // bottom-left of child 0 and child 4
    };
    // Five 100×100 cells, spacing 10, in a 400-tall group.
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Constraint::FixedColumnCount, 400, {0, 300}, {0, 80}},
        {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Constraint::FixedColumnCount, 400, {110, 300}, {110, 80}},
        {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Constraint::FixedColumnCount, 400, {0, 80}, {0, 300}},
        // Flexible: as many columns as fit 350 units (three).
        {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Constraint::Flexible, 350, {0, 300}, {110, 190}},
    };
    for (const Case& c : cases) {
        SceneObject& g = Element("grid", {0, 0, c.width, 400});
        auto& grid = g.AddComponent<GridLayoutGroup>();
        grid.cellSize = {100, 100};
        grid.spacing = {10, 10};
        grid.startCorner = c.corner;
        grid.constraint = c.constraint;
        // Set for every case, yet the flexible one must ignore it: three columns need 320 of its
        // 350 units and a fourth would need 430, so child 4 lands in the second row and second
        // column.
        grid.constraintCount = 2;
        SceneObject* kids[5];
        // The starting size of 30×30 differs from the cell size, so the check also proves that the
        // grid resizes its children.
        for (int i = 0; i < 5; ++i) kids[i] = &Element("cell", {0, 0, 30, 30}, &g.GetTransform());
        UILayout::Rebuild(*g.GetRectTransform());
        ExpectRect(*kids[0], {c.first.x, c.first.y, 100, 100});
        ExpectRect(*kids[4], {c.last.x, c.last.y, 100, 100});
        E().DestroyImmediate(g);
    }
}

TEST_F(Layout, FittedContentGrowsWithNestedRowsDuringTheFrame) {
    // A list content: a column that fits its height, holding rows of fixed-size items.
    SceneObject& content = Element("content", {0, 0, 1000, 10});
    // With the pivot at the top left the top edge stays in place, and the content grows downwards
    // as its height changes.
    content.GetRectTransform()->SetPivot({0, 1});
    content.GetRectTransform()->SetAnchoredPosition({0, 1900});
    auto& column = content.AddComponent<VerticalLayoutGroup>();
    column.padding = {0, 0, 20, 20};
    column.spacing = 10;
    column.childControlHeight = true;
    column.childControlWidth = true;
    column.childForceExpandWidth = true;   // rows span the content's width
    // Only the height is fitted. The width stays at the 1000 it was given, and the rows stretch to
    // it.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<SceneObject*> rows;
    for (int r = 0; r < 3; ++r) {
        SceneObject& row = Element("row", {0, 0, 10, 10}, &content.GetTransform());
        row.AddComponent<HorizontalLayoutGroup>().spacing = 8;
        // Each row's height must come up from its items, so the rows are given different ones:
        // 100, 150 and 200.
        for (int i = 0; i < 3; ++i) Element("item", {0, 0, 200, 100 + 50.0f * float(r)}, &row.GetTransform());
        rows.push_back(&row);
    }
    RunFrames(1);   // the canvas lays out its tree once a frame
    // Rows are 100, 150 and 200 tall: 20 + 100 + 10 + 150 + 10 + 200 + 20.
    EXPECT_NEAR(content.GetRectTransform()->Size().y, 510, 1e-3f);
    EXPECT_NEAR(content.GetRectTransform()->Size().x, 1000, 1e-3f);
    ExpectRect(*rows[1], {0, 510 - 20 - 100 - 10 - 150, 1000, 150});
    // Hiding the last row drops its 200 and one spacing of 10, which leaves 20 + 100 + 10 + 150 +
    // 20 = 300. No rebuild is called; the next frame has to pick up the change.
    rows[2]->SetActive(false);
    RunFrames(1);
    EXPECT_NEAR(content.GetRectTransform()->Size().y, 300, 1e-3f);
}

TEST_F(Layout, TextSizesComeFromTheMeasurer) {
    SceneObject& label = Element("label", {0, 0, 10, 10});
    Text& t = label.AddComponent<Text>();
    auto& fit = label.AddComponent<ContentSizeFitter>();
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;

    // The built-in estimate grows with the text and wraps at the width it is given.
    t.text = "Stun";
    // A width of 0 means no limit, so the text is measured without wrapping.
    Vector2 shortOne = UILayout::MeasureText(t, 0);
    t.text = "Stun gun";
    Vector2 longer = UILayout::MeasureText(t, 0);
    EXPECT_GT(longer.x, shortOne.x);
    EXPECT_FLOAT_EQ(longer.y, shortOne.y);
    // At 60 percent of its own width the text no longer fits on one line but breaks once at the
    // space, giving two lines.
    Vector2 wrapped = UILayout::MeasureText(t, longer.x * 0.6f);
    EXPECT_LE(wrapped.x, longer.x * 0.6f);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * shortOne.y);
    t.text = "Two\nlines";
    EXPECT_FLOAT_EQ(UILayout::MeasureText(t, 0).y, 2 * shortOne.y);
    t.text = "";
    EXPECT_FLOAT_EQ(UILayout::MeasureText(t, 0).x, 0);

    // A measurer installed by the renderer replaces the estimate; wrapped height is asked at
    // the width the first pass settled.
    std::vector<float> widthsAsked;
    UILayout::SetTextMeasurer([&](const Text& text, float maxWidth) {
        widthsAsked.push_back(maxWidth);
        return Vector2{float(text.text.size()) * 10, maxWidth > 0 ? 60.0f : 30.0f};
    });
    t.text = "Stun gun";
    UILayout::Rebuild(*label.GetRectTransform());
    // Eight characters give a width of 80; the height is then asked at that width and comes back
    // as 60.
    EXPECT_EQ(label.GetRectTransform()->Size(), (Vector2{80, 60}));
    EXPECT_EQ(widthsAsked.back(), 80);
    // Without wrapping, the height is asked with no width limit, so the answer is 30 although the
    // width is still 80.
    t.wrap = false;
    UILayout::Rebuild(*label.GetRectTransform());
    EXPECT_EQ(label.GetRectTransform()->Size(), (Vector2{80, 30}));
}
