#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace ui_test;

namespace {
// A 600×800 viewport at (240, 560) whose 2400-unit content starts at its top.
class Scrolling : public UiWorld {
protected:
    Scrolling() {
        SceneObject& v = Box("view", {240, 560, 600, 800});
        v.AddComponent<RectMask>();
        scroll = &v.AddComponent<ScrollRect>();
        SceneObject& c = E().CreateUIObject("content", &v.GetTransform());
        content = c.GetRectTransform();
        scroll->content = content;
        scroll->horizontal = false;
        SetContent(false, 2400);
        scroll->onValueChanged.AddListener([this](Vector2 p) { reported.push_back(p); });
        RunFrames(1);
    }
    void SetContent(bool sideways, float length) {
        if (sideways) {
            content->SetAnchors({0, 0}, {0, 1});
            content->SetPivot({0, 0.5f});
            content->SetSizeDelta({length, 0});
        } else {
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, length});
        }
        content->SetAnchoredPosition({0, 0});
    }
    void MakePaged() {
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->snapToPages = true;
        SetContent(true, 2400);   // four pages of 600
        RunFrames(1);
    }
    float Y() const { return content->AnchoredPosition().y; }
    float X() const { return content->AnchoredPosition().x; }
    // Drags from the view's centre by `by`, `perFrame` canvas units a frame.
    void DragBy(Vector2 by, float perFrame) {
        Vector2 from{540, 960};
        int steps = std::max(1, int(by.Magnitude() / perFrame + 0.5f));
        Drag(from, from + by, steps);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Vector2> reported;
};
}  // namespace

TEST_F(Scrolling, DraggingMovesTheContentWithThePointer) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);   // at the top
    scroll->inertia = false;
    Press({540, 900});
    MoveTo({540, 930});    // over the threshold: the drag starts here
    MoveTo({540, 1230});
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(Y(), 300, 1e-3f);
    MoveTo({700, 1230});   // a vertical view ignores sideways travel
    EXPECT_FLOAT_EQ(X(), 0);
    Release({700, 1230});
    RunFrames(5);
    EXPECT_NEAR(Y(), 300, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 300.0f / 1600, 1e-4f);
    ASSERT_FALSE(reported.empty());
    EXPECT_NEAR(reported.back().y, 1 - 300.0f / 1600, 1e-4f);
}

TEST_F(Scrolling, NormalisedPositionPlacesTheContent) {
    for (float v : {0.0f, 0.25f, 1.0f}) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_NEAR(Y(), (1 - v) * 1600, 1e-2f) << v;
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), v, 1e-4f);
    }
    scroll->SetVerticalNormalizedPosition(0.5f);
    RunFrames(1);
    EXPECT_NEAR(reported.back().y, 0.5f, 1e-4f);
    size_t count = reported.size();
    RunFrames(3);
    EXPECT_EQ(reported.size(), count);   // nothing moved, nothing reported

    SetContent(false, 500);   // shorter than the view: rests at the top, counts as "top"
    RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(Scrolling, AFlingCoastsAndSlowsToAStop) {
    DragBy({0, 400}, 80);
    float atRelease = Y();
    EXPECT_GT(scroll->Velocity().y, 1000);
    RunFrames(10);
    float later = Y();
    EXPECT_GT(later, atRelease + 50);
    float v1 = scroll->Velocity().y;
    RunFrames(10);
    EXPECT_LT(scroll->Velocity().y, v1);
    RunSeconds(6);
    EXPECT_EQ(scroll->Velocity(), (Vector2{}));
    float rest = Y();
    RunFrames(10);
    EXPECT_FLOAT_EQ(Y(), rest);
    EXPECT_LE(rest, 1600 + 1e-3f);   // and never past the end

    scroll->SetVerticalNormalizedPosition(1);
    scroll->inertia = false;
    DragBy({0, 400}, 80);
    atRelease = Y();
    RunFrames(10);
    EXPECT_FLOAT_EQ(Y(), atRelease);
}

TEST_F(Scrolling, OverDraggingStretchesThenSpringsBack) {
    struct Case { ScrollRect::MovementType type; bool stretches; };
    for (Case c : {Case{ScrollRect::MovementType::Elastic, true}, Case{ScrollRect::MovementType::Clamped, false}}) {
        scroll->movementType = c.type;
        scroll->SetVerticalNormalizedPosition(1);
        RunFrames(1);
        Press({540, 1200});
        MoveTo({540, 1170});
        MoveTo({540, 870});   // pulls the top of the content 300 units down
        if (c.stretches) {
            EXPECT_LT(Y(), -20);
            EXPECT_GT(Y(), -300 + 20);   // less than the pull
        } else {
            EXPECT_NEAR(Y(), 0, 1e-3f);
        }
        Release({540, 870});
        RunSeconds(1);
        EXPECT_NEAR(Y(), 0, 0.5f);
    }
}

TEST_F(Scrolling, PagingSettlesOnAPage) {
    MakePaged();
    EXPECT_EQ(scroll->PageCount(), 4);
    struct Case { int from; float drag, perFrame; int page; };
    const Case cases[] = {
        {0, -200, 5, 0},    // a slow short pull falls back
        {0, -400, 5, 1},    // past half a page: the next one
        {0, -120, 60, 1},   // a quick flick turns a page however short
        {1, 200, 5, 1},
        {1, 400, 5, 0},
        {1, 120, 60, 0},
        {0, 200, 60, 0},    // no page before the first
    };
    for (const Case& c : cases) {
        scroll->GoToPage(c.from, false);
        RunFrames(1);
        DragBy({c.drag, 0}, c.perFrame);
        EXPECT_EQ(scroll->TargetPage(), c.page) << c.from << " " << c.drag;
        RunSeconds(1);
        EXPECT_NEAR(X(), -600.0f * float(c.page), 0.5f) << c.drag;
        EXPECT_EQ(scroll->CurrentPage(), c.page);
        EXPECT_FALSE(scroll->IsSnapping());
    }
    scroll->GoToPage(9, false);   // clamps to the last page
    EXPECT_FLOAT_EQ(X(), -1800);
    DragBy({-300, 0}, 60);        // flicking past the last page stays there
    RunSeconds(1);
    EXPECT_NEAR(X(), -1800, 0.5f);

    SetContent(true, 2500);       // a short last page ends at the content's end
    RunFrames(1);
    EXPECT_EQ(scroll->PageCount(), 5);
    scroll->GoToPage(4, true);
    RunSeconds(1);
    EXPECT_NEAR(X(), -1900, 0.5f);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(Scrolling, ScrollbarsFollowTheViewAndDriveIt) {
    SceneObject& bar = Box("bar", {860, 560, 40, 800});
    Scrollbar& sb = bar.AddComponent<Scrollbar>();
    sb.direction = Scrollbar::Direction::BottomToTop;
    scroll->verticalScrollbar = &sb;
    RunFrames(1);
    EXPECT_NEAR(sb.Size(), 800.0f / 2400, 1e-4f);
    EXPECT_FLOAT_EQ(sb.Value(), 1);
    scroll->SetVerticalNormalizedPosition(0.25f);
    RunFrames(1);
    EXPECT_NEAR(sb.Value(), 0.25f, 1e-4f);
    sb.SetValue(0.75f);
    EXPECT_NEAR(Y(), 400, 1e-2f);
    scroll->verticalScrollbar = nullptr;   // unlinked: the bar no longer moves the view
    RunFrames(1);
    sb.SetValue(0);
    EXPECT_NEAR(Y(), 400, 1e-2f);
}

TEST_F(Scrolling, ButtonsInTheContentClickOnTapButNotWhenScrolled) {
    SceneObject& row = Box("row", {0, -300, 600, 200}, content);
    row.GetRectTransform()->SetAnchors({0, 1}, {0, 1});
    Button& b = row.AddComponent<Button>();
    b.colors.fadeDuration = 0;
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    RunFrames(1);
    EXPECT_EQ(HitName({500, 1160}), "row");
    Tap({500, 1160});
    EXPECT_EQ(clicks, 1);
    DragBy({0, 150}, 10);   // starts on the row
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(Y(), 100);
    EXPECT_EQ(b.CurrentState(), Selectable::State::Normal);
    EXPECT_EQ(b.TargetGraphic()->stateColor, b.colors.normalColor);
    // Scrolled out of the view, the row catches nothing there.
    scroll->SetVerticalNormalizedPosition(0);
    RunFrames(1);
    EXPECT_EQ(HitName({500, 1160}), "view");
}

TEST_F(Scrolling, TheWheelScrollsTheViewUnderThePointerWithinItsEnds) {
    auto wheel = [&](Vector2 at, float notches) {
        E().GetInput().FeedPointerMove(ToScreen(at));
        E().GetInput().FeedWheel(notches);
        RunFrames(1);
    };
    const Vector2 inside{540, 960}, outside{100, 300};
    wheel(inside, -1);   // towards the user: further down the list
    EXPECT_FLOAT_EQ(Y(), scroll->wheelStep);
    wheel(inside, 1);
    EXPECT_FLOAT_EQ(Y(), 0);
    wheel(inside, 3);    // already at the top: stays there
    EXPECT_FLOAT_EQ(Y(), 0);
    wheel(inside, -50);  // never past the end
    EXPECT_FLOAT_EQ(Y(), 1600);
    wheel(outside, 2);   // not over the view
    EXPECT_FLOAT_EQ(Y(), 1600);

    // A sideways strip inside the list leaves the wheel to the list around it.
    SceneObject& strip = Box("strip", {0, 2000, 600, 200}, content);
    auto& across = strip.AddComponent<ScrollRect>();
    SceneObject& row = E().CreateUIObject("row", &strip.GetTransform());
    across.content = row.GetRectTransform();
    across.vertical = false;
    row.GetRectTransform()->SetAnchors({0, 0}, {0, 1});
    row.GetRectTransform()->SetPivot({0, 0.5f});
    row.GetRectTransform()->SetSizeDelta({1800, 0});
    scroll->SetVerticalNormalizedPosition(1);
    RunFrames(1);
    const Vector2 onStrip{540, 560 + 800 - 300};   // the strip's middle, 300 below the view's top
    ASSERT_EQ(HitName(onStrip), "strip");
    wheel(onStrip, -1);
    EXPECT_FLOAT_EQ(Y(), scroll->wheelStep);
    EXPECT_FLOAT_EQ(row.GetRectTransform()->AnchoredPosition().x, 0);

    // A view that only pages sideways turns a page a notch.
    strip.SetActive(false);
    MakePaged();
    wheel(inside, -1);
    RunSeconds(1);
    EXPECT_NEAR(X(), -600, 0.5f);
    wheel(inside, 1);
    RunSeconds(1);
    EXPECT_NEAR(X(), 0, 0.5f);
}
