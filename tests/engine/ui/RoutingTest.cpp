/*
 * Checks how a pointer position becomes a UI hit and how that hit becomes handler calls. A typical
 * test builds boxes in canvas units, runs a frame, then either asks HitName which graphic lies on
 * top or feeds a press, moves and a release. The pointer helpers run a frame per call, so the
 * event system works through each step in turn. Recorders append to one shared log, and the order
 * of its lines is what the routing tests compare. Canvas units are twice the screen pixels on the
 * default 540×960 screen, and canvas y grows upwards while screen y grows downwards.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace ui_test;

namespace {
// Adds nothing to the base; it only names the suite. GoogleTest builds a new fixture for each
// test, so the boxes, log and event system of one test don't reach the next.
class Routing : public UiWorld {};

using Lines = std::vector<std::string>;
}  // namespace

TEST_F(Routing, CanvasAndScreenCoordinatesConvertBothWays) {
    struct Case { int w, h; Vector2 screen, canvas; Vector2 size; };
    // At 540×960 the scale is 0.5, so screen (135, 240) becomes x = 135 / 0.5 = 270 and y = 1920 -
    // 240 / 0.5 = 1440. In the last two rows the scale is 1, because one side still matches the
    // 1080×1920 reference, and only the other side of the canvas is larger.
    const Case cases[] = {
        {540, 960, {0, 0}, {0, 1920}, {1080, 1920}},
        {540, 960, {540, 960}, {1080, 0}, {1080, 1920}},
        {540, 960, {135, 240}, {270, 1440}, {1080, 1920}},
        {1080, 2340, {0, 2340}, {0, 0}, {1080, 2340}},      // a taller phone: the canvas grows up
        {1440, 1920, {1440, 0}, {1440, 1920}, {1440, 1920}},  // a wider window: it grows sideways
    };
    for (const Case& c : cases) {
        E().SetScreenSize(c.w, c.h);
        Vector2 got = Canvas::ScreenToCanvas(E(), c.screen);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3f) << c.w << "x" << c.h;
        // Converts the computed point, not the expected one, so the pair must be inverses of each
        // other at this screen size.
        Vector2 back = Canvas::CanvasToScreen(E(), got);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
        // The conversions above already use the new screen size, whereas the root rectangle is
        // read only after a frame has run.
        RunFrames(1);
        EXPECT_EQ(Root().Size(), c.size) << c.w << "x" << c.h;
    }
}

TEST_F(Routing, LocalPointsHonourScaleAndRotation) {
    SceneObject& panel = Element("panel", {540, 960, 200, 100});
    RectTransform& rt = *panel.GetRectTransform();
    // Element pins the pivot to the bottom-left corner. Centring it makes rotation and scale act
    // around (540, 960), which the numbers below depend on.
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({540, 960});
    rt.SetLocalScale({2, 2, 1});
    rt.SetLocalEulerAngles({0, 0, 90});
    // Rotated a quarter turn and doubled, the 200×100 panel covers x 440..640, y 760..1160.
    EXPECT_TRUE(Canvas::ContainsScreenPoint(rt, ToScreen({600, 1100})));
    // Both probes tell the rotated panel from an unrotated one: doubled but not turned, it would
    // cover x 340..740, y 860..1060, which holds (700, 960) and misses (600, 1100).
    EXPECT_FALSE(Canvas::ContainsScreenPoint(rt, ToScreen({700, 960})));
    // Worked backwards: the point is 100 units above the pivot, the quarter turn makes that 100
    // along the panel's own x axis, and the scale of 2 halves it to 50.
    Vector2 local = Canvas::ScreenToLocal(rt, ToScreen({540, 1060}));
    EXPECT_NEAR(local.x, 50, 1e-2f);
    EXPECT_NEAR(local.y, 0, 1e-2f);
    Vector2 screen = Canvas::LocalToScreen(rt, {50, 0});
    EXPECT_NEAR(screen.x, ToScreen({540, 1060}).x, 1e-2f);
    EXPECT_NEAR(screen.y, ToScreen({540, 1060}).y, 1e-2f);
}

TEST_F(Routing, TheLastDrawnElementUnderThePointerIsHit) {
    // A second canvas created first but sorted above the first one.
    SceneObject& overlay = E().CreateUIObject("Overlay");
    // The popup is created before the boxes on the first canvas, so only the sorting order can put
    // it above "back".
    overlay.AddComponent<Canvas>().sortingOrder = 5;
    Box("popup", {800, 1500, 200, 200}, &overlay.GetTransform());

    Box("back", {0, 0, 1080, 1920});
    SceneObject& card = Box("card", {100, 100, 400, 400});
    Box("badge", {300, 300, 200, 200}, &card.GetTransform());   // 400..600 on the canvas
    Box("cover", {550, 450, 200, 200});                         // a later sibling of the card
    RunFrames(1);

    struct Case { Vector2 at; const char* hit; };
    // The probes sit where boxes overlap. (575, 500) is inside the badge (400..600) and the cover
    // (550..750 by 450..650), while (700, 700) is above the cover's top edge and reaches only the
    // back.
    const Case cases[] = {
        {{200, 200}, "card"},
        {{450, 450}, "badge"},   // a child draws over its parent
        {{575, 500}, "cover"},   // a later sibling draws over an earlier sibling's children
        {{700, 700}, "back"},
        {{850, 1550}, "popup"},  // the higher sorting order draws on top
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.at), c.hit) << c.at.x << "," << c.at.y;
}

TEST_F(Routing, HitsAgreeWithTheElementsPlacementEverywhere) {
    // Stretched anchors with offsets, an off-centre pivot, rotation and uneven scale.
    SceneObject& panel = E().CreateUIObject("panel", &Root());
    panel.AddComponent<Image>();
    RectTransform& prt = *panel.GetRectTransform();
    // On the 1080×1920 canvas the anchors span x 108..972 and y 384..1152. The offsets then move
    // the corners to (118, 404) and (942, 1112).
    prt.SetAnchors({0.1f, 0.2f}, {0.9f, 0.6f});
    prt.SetOffsetMin({10, 20});
    prt.SetOffsetMax({-30, -40});
    SceneObject& spin = E().CreateUIObject("spin", &prt);
    spin.AddComponent<Image>();
    RectTransform& srt = *spin.GetRectTransform();
    srt.SetPivot({0.25f, 0.75f});
    srt.SetSizeDelta({300, 120});
    srt.SetAnchoredPosition({40, -60});
    srt.SetLocalEulerAngles({0, 0, 30});
    srt.SetLocalScale({1.5f, 0.8f, 1});
    SceneObject& tip = E().CreateUIObject("tip", &srt);
    tip.AddComponent<Image>();
    // Anchors over the left half of "spin" with no extra size: the tip has no rotation or scale of
    // its own, so it is placed right only if its parent's are applied.
    tip.GetRectTransform()->SetAnchors({0, 0}, {0.5f, 1});
    tip.GetRectTransform()->SetSizeDelta({0, 0});
    RunFrames(1);
    int checked = 0;
    for (float x = 0; x < 1080; x += 23)
        for (float y = 0; y < 1920; y += 23) {
            Vector2 screen = ToScreen({x, y});
            // Tested from the innermost element outwards, because a child draws over its parent.
            // The expected name comes from the placement test alone, independently of the raycast
            // it is compared with.
            const char* want = Canvas::ContainsScreenPoint(*tip.GetRectTransform(), screen) ? "tip"
                               : Canvas::ContainsScreenPoint(srt, screen)                   ? "spin"
                               : Canvas::ContainsScreenPoint(prt, screen)                   ? "panel"
                                                                                            : "-";
            // An ASSERT, so the first mismatch ends the test instead of repeating over the 47 × 84
            // grid points.
            ASSERT_EQ(HitName({x, y}), want) << x << "," << y;
            checked += std::string(want) == "tip" ? 1 : 0;
        }
    // Keeps the comparison meaningful: if the tip covered no grid points, the loop could pass
    // without ever testing the nested transform.
    EXPECT_GT(checked, 10);
}

TEST_F(Routing, ElementsThatAreNotDrawnOrNotTargetsLetThePointerThrough) {
    Box("back", {0, 0, 1080, 1920});
    // Each spoil function receives "front" and changes one thing about it or its parent. The
    // raycast straight afterwards must see the change without a frame in between.
    struct Case { const char* what; std::function<void(SceneObject&)> spoil; };
    const Case cases[] = {
        {"inactive", [](SceneObject& o) { o.SetActive(false); }},
        {"disabled graphic", [](SceneObject& o) { o.GetComponent<Image>()->SetEnabled(false); }},
        {"not a raycast target", [](SceneObject& o) { o.GetComponent<Image>()->raycastTarget = false; }},
        {"inactive parent", [](SceneObject& o) { o.GetTransform().Parent()->GetSceneObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        // The holder has no graphic, so it can't catch the pointer itself. Being created after
        // "back", it draws its child on top.
        SceneObject& holder = Element("holder", {0, 0, 1080, 1920});
        Box("front", {100, 100, 200, 200}, &holder.GetTransform());
        EXPECT_EQ(HitName({150, 150}), "front") << c.what;
        c.spoil(*holder.FindChild("front"));
        EXPECT_EQ(HitName({150, 150}), "back") << c.what;
        // Removes the spoiled pair so that the next case starts with a fresh holder and "front"
        // over the same back.
        E().DestroyImmediate(holder);
    }
    // A text label is no target unless asked.
    SceneObject& label = Element("label", {100, 100, 200, 200});
    label.AddComponent<Text>().text = "Fire";
    EXPECT_EQ(HitName({150, 150}), "back");
}

TEST_F(Routing, CanvasGroupsDecideWhetherTouchesPassThrough) {
    struct Case {
        const char* what;
        float alpha;
        bool blocks, interactable, childIgnoresParents;
        const char* hit;
        bool clicked;
    };
    // The hit and the click are separate outcomes. In the last row the button is still hit, so
    // neither it nor the back behind it is clicked; in the pass-through row the tap reaches the
    // back.
    const Case cases[] = {
        {"plain", 1, true, true, false, "btn", true},
        {"transparent still catches", 0, true, true, false, "btn", true},
        {"pass-through group", 1, false, true, false, "back", false},
        {"child group ignores the pass-through parent", 1, false, true, true, "btn", true},
        {"not interactable: caught, not clicked", 1, true, false, false, "btn", false},
    };
    SceneObject& back = Box("back", {0, 0, 1080, 1920});
    Recorder& backRec = Record(back);
    for (const Case& c : cases) {
        // The back and its recorder outlive each case. Without this, the "click back" of the
        // pass-through case would still be found in the cases after it.
        log.clear();
        SceneObject& panel = Element("panel", {0, 0, 1080, 1920});
        CanvasGroup& g = panel.AddComponent<CanvasGroup>();
        g.alpha = c.alpha;
        g.blocksRaycasts = c.blocks;
        g.interactable = c.interactable;
        SceneObject& btnObj = Box("btn", {400, 400, 300, 150}, &panel.GetTransform());
        // The button's own group keeps its default settings, and ignoring the parents cuts it off
        // from the panel's blocksRaycasts = false.
        if (c.childIgnoresParents) btnObj.AddComponent<CanvasGroup>().ignoreParentGroups = true;
        int clicks = 0;
        btnObj.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
        RunFrames(1);
        EXPECT_EQ(HitName({500, 450}), c.hit) << c.what;
        Tap({500, 450});
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.what;
        bool backClicked = std::find(log.begin(), log.end(), "click back") != log.end();
        // Checked in both directions: the back is clicked when the raycast reached it and stays
        // unclicked when the button caught the tap, even a button that isn't interactable.
        EXPECT_EQ(backClicked, std::string(c.hit) == "back") << c.what;
        E().DestroyImmediate(panel);
    }
    (void)backRec;
}

TEST_F(Routing, MasksClipHitsToTheirRectangle) {
    Box("back", {0, 0, 1080, 1920});
    SceneObject& view = Element("view", {100, 100, 400, 400});
    view.AddComponent<RectMask>();
    // On the canvas the row covers x 100..900, y 400..600, but the view only 100..500 both ways.
    // The second and third probes lie on the row and outside the view, so they fall to the back.
    Box("row", {0, 300, 800, 200}, &view.GetTransform());   // sticks out right and above
    RunFrames(1);
    EXPECT_EQ(HitName({300, 450}), "row");
    EXPECT_EQ(HitName({700, 450}), "back");
    EXPECT_EQ(HitName({300, 550}), "back");
}

TEST_F(Routing, ATapDeliversEnterDownUpClickThenExit) {
    Box("back", {0, 0, 1080, 1920});
    SceneObject& button = Box("button", {100, 100, 400, 200});
    Record(button);
    SceneObject& label = Box("label", {50, 50, 100, 50}, &button.GetTransform());
    Record(label);
    RunFrames(1);
    Tap({180, 180});   // on the label: its own handlers, then the button's for what it lacks
    // Enter and exit go to the label and to its parent, innermost first. Down, up and click go to
    // one receiver, the nearest with a handler. The release also ends the hover, hence the exits
    // at the end.
    EXPECT_EQ(log, (Lines{"enter label", "enter button", "down label", "up label", "click label",
                        "exit label", "exit button"}));

    log.clear();
    label.GetComponent<Recorder>()->log = nullptr;
    label.GetComponent<Recorder>()->SetEnabled(false);
    Tap({180, 180});   // a disabled handler is skipped: the press bubbles up to the button
    EXPECT_EQ(log, (Lines{"enter button", "down button", "up button", "click button", "exit button"}));
}

TEST_F(Routing, MovingOffBeforeReleasingGivesNoClick) {
    SceneObject& a = Box("a", {100, 100, 300, 300});
    SceneObject& b = Box("b", {600, 100, 300, 300});
    Record(a);
    Record(b);
    RunFrames(1);
    Press({200, 200});
    MoveTo({700, 200});
    MoveTo({720, 220});
    Release({720, 220});
    // The up goes to "a", which took the press, although the pointer is over "b" by then. The move
    // within "b" adds no lines, and "b" gets no click because its press began elsewhere.
    EXPECT_EQ(log, (Lines{"enter a", "down a", "exit a", "enter b", "up a", "exit b"}));
}

TEST_F(Routing, SmallMovesStillClickWhileADragOverThresholdGoesToTheDragHandler) {
    struct Case { float move; bool clicked, dragged; };
    // Moves are in canvas units, so 15 is 7.5 screen pixels and 25 is 12.5. The drag threshold
    // lies somewhere between the two.
    const Case cases[] = {{0, true, false}, {15, true, false}, {25, false, true}, {400, false, true}};
    SceneObject& list = Box("list", {0, 0, 1080, 1920});
    // The list handles drags but not presses, and the item the reverse, so a single gesture has to
    // find a different receiver for each kind of event.
    DragRecorder& dragger = list.AddComponent<DragRecorder>();
    dragger.log = &log;
    SceneObject& item = Box("item", {100, 100, 600, 200}, &list.GetTransform());
    Record(item);
    RunFrames(1);
    for (const Case& c : cases) {
        log.clear();
        dragger.travelled = {};
        Drag({200, 200}, {200 + c.move, 200}, 4);   // stays on the item
        bool clicked = std::find(log.begin(), log.end(), "click item") != log.end();
        EXPECT_EQ(clicked, c.clicked) << c.move;
        EXPECT_EQ(log.front(), "enter item") << c.move;
        EXPECT_EQ(log[1], "down item") << c.move;
        // Sent on the press, before it is known whether the pointer will move, so it appears in
        // the cases that end as clicks too.
        EXPECT_EQ(log[2], "potential list") << c.move;
        if (c.dragged) {
            // The press turns into a drag: the item is released at once, without a click.
            auto begin = std::find(log.begin(), log.end(), "begin list");
            // Must stop the test here, since the next check dereferences the position after this
            // one.
            ASSERT_NE(begin, log.end());
            EXPECT_EQ(*(begin + 1), "up item");
            EXPECT_EQ(std::count(log.begin(), log.end(), "up item"), 1);
            EXPECT_EQ(log[log.size() - 2], "end list");
            EXPECT_GT(dragger.travelled.SqrMagnitude(), 0);
        } else {
            EXPECT_EQ(std::count(log.begin(), log.end(), "begin list"), 0) << c.move;
        }
        EXPECT_EQ(log.back(), "exit item");
    }
}

TEST_F(Routing, WithoutADragHandlerAMovedPressStillClicksOnRelease) {
    SceneObject& item = Box("item", {100, 100, 600, 600});
    Record(item);
    RunFrames(1);
    // Moves about 424 units, far past the distance that starts a drag in the test above. With no
    // drag handler to take over, the press stays with the item, and the release is still over it.
    Drag({200, 200}, {500, 500}, 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click item"), 1);
}

TEST_F(Routing, PressAndReleaseInOneFrameClick) {
    SceneObject& b = Box("b", {100, 100, 300, 300});
    int clicks = 0;
    b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    RunFrames(1);
    // Fed directly because Press and Release each run a frame. Both events must wait in the input
    // for the same frame, and neither may be lost.
    E().GetInput().FeedPointerDown(ToScreen({200, 200}));
    E().GetInput().FeedPointerUp(ToScreen({200, 200}));
    RunFrames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, AReceiverDestroyedMidPressIsForgotten) {
    Box("back", {0, 0, 1080, 1920});
    SceneObject& b = Box("b", {100, 100, 300, 300});
    Record(b);
    DragRecorder& d = b.AddComponent<DragRecorder>();
    d.log = &log;
    RunFrames(1);
    Press({200, 200});
    // 100 units is past the drag threshold, so "b" is both the pressed and the dragged object when
    // it is destroyed.
    MoveTo({200, 300});   // dragging b
    E().Destroy(b);
    RunFrames(1);
    // The same gesture goes on after its receiver has gone. The move and the release must not be
    // delivered to the destroyed object, so neither an end nor a click is logged.
    MoveTo({200, 400});
    Release({200, 400});
    EXPECT_EQ(std::count(log.begin(), log.end(), "end b"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "click b"), 0);
    Tap({200, 200});   // routing carries on
    EXPECT_EQ(HitName({200, 200}), "back");
}

TEST_F(Routing, PointerOverUiFollowsTheRaycast) {
    SceneObject& panel = Box("panel", {100, 100, 300, 300});
    SceneObject& ghost = Box("ghost", {600, 100, 300, 300});
    ghost.AddComponent<CanvasGroup>().blocksRaycasts = false;
    RunFrames(1);
    struct Case { Vector2 at; bool over; };
    // No box fills the screen here, so (50, 50) is over nothing. The third point is over the
    // ghost, whose group lets the raycast through and so doesn't count as UI.
    for (Case c : {Case{{200, 200}, true}, Case{{50, 50}, false}, Case{{700, 200}, false}}) {
        E().GetInput().FeedPointerMove(ToScreen(c.at));
        RunFrames(1);
        EXPECT_EQ(EventSystem::IsPointerOverUI(), c.over) << c.at.x;
    }
    // The pointer returns to the spot that gave true in the first case, so the only difference is
    // the inactive panel.
    panel.SetActive(false);
    E().GetInput().FeedPointerMove(ToScreen({200, 200}));
    RunFrames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(Routing, OnlyTheFirstEventSystemRoutes) {
    SceneObject& b = Box("b", {100, 100, 300, 300});
    int clicks = 0;
    b.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    E().CreateObject("Second").AddComponent<EventSystem>();
    RunFrames(1);
    Tap({200, 200});
    // Two systems both routing the same tap would give 2 here.
    EXPECT_EQ(clicks, 1);
    events->SetEnabled(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 2);   // the second one takes over
}
