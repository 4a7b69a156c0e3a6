/*
 * Feeds simulated presses, moves and taps, along with direct calls, into UI controls and checks
 * the values, tints, anchors and listener calls that result. The fixture's builders give buttons
 * that tint without a fade and toggles that write their changes to a shared text log, so a test
 * can compare which notifications came and in what order. Where a test changes plain fields or
 * builds a group, it runs a frame before checking what that frame settles; results of setter calls
 * are checked at once. Rectangles are x, y, width, height, so {100, 100, 300, 150} reaches to
 * (400, 250), and pointer positions are chosen against those edges.
 */
#include <cmath>
#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestWorld.h"

using namespace engine;
using namespace ui_test;

namespace {
class Controls : public UiWorld {
protected:
    // A zero fade makes a tint change land in full at once, so tests can compare colours exactly.
    // The tint test sets its own duration when it wants to see a fade.
    Button& MakeButton(const std::string& name, Rect r) {
        SceneObject& o = Box(name, r);
        Button& b = o.AddComponent<Button>();
        b.colors.fadeDuration = 0;
        return b;
    }
    // The check mark is a child image that ignores raycasts, so a tap on it reaches the toggle's
    // own box underneath. The group is joined before the listener is added, so nothing reported
    // while joining would enter the log.
    Toggle& MakeToggle(const std::string& name, Rect r, ToggleGroup* group = nullptr) {
        SceneObject& o = Box(name, r);
        Toggle& t = o.AddComponent<Toggle>();
        SceneObject& check = Box("check", {10, 10, 50, 50}, &o.GetTransform());
        check.GetComponent<Image>()->raycastTarget = false;
        t.graphic = check.GetComponent<Image>();
        t.SetGroup(group);
        // The name is captured by value because the listener runs long after this call, when a
        // temporary string passed in is gone.
        t.onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
        return t;
    }
    // One entry per notification, in the order they arrive; tests clear it between steps to
    // compare only the latest step.
    std::vector<std::string> changes;
};
using Lines = std::vector<std::string>;
}  // namespace

// Invoke(1) gives 11, 12 and 14, with the throwing listener between the last two. By Invoke(2) the
// second listener is gone and its replacement sits at the end, which gives 21, 24 and 29.
TEST_F(Controls, ListenersRunInOrderAndSurviveChangesAndFailures) {
    LogCapture capture;
    UIEvent<int> ev;
    std::vector<int> seen;
    int second = 0;
    ev.AddListener([&](int v) { seen.push_back(v * 10 + 1); });
    // The id is known only once AddListener returns, so the lambda holds the variable by reference
    // and reads it when invoked. A copy would still be 0.
    second = ev.AddListener([&](int v) {
        seen.push_back(v * 10 + 2);
        ev.RemoveListener(second);                              // removes itself
        ev.AddListener([&](int x) { seen.push_back(x * 10 + 9); });   // runs from the next call
    });
    ev.AddListener([](int) { throw std::runtime_error("listener broke"); });
    ev.AddListener([&](int v) { seen.push_back(v * 10 + 4); });
    // An empty function is refused with id 0 and is not stored, as the later count of four
    // confirms.
    EXPECT_EQ(ev.AddListener(nullptr), 0);
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{11, 12, 14, 21, 24, 29}));
    EXPECT_EQ(capture.Count("[Exception]listener broke"), 2);
    // Four were stored, one removed itself and one was added. The throwing listener stays
    // registered, which is why its message is logged twice.
    EXPECT_EQ(ev.ListenerCount(), 4);
    ev.RemoveAllListeners();
    ev.Invoke(3);
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(Controls, ButtonsClickOnlyWhileInteractable) {
    Button& b = MakeButton("b", {100, 100, 300, 150});
    int clicks = 0;
    b.onClick.AddListener([&] { ++clicks; });
    RunFrames(1);
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    b.interactable = false;
    Tap({200, 150});
    // A press from code obeys the same interactable check as the pointer, so the count stays at 1.
    b.Press();
    EXPECT_EQ(clicks, 1);
    b.interactable = true;
    // The group sits on the canvas above the button, so switching it off blocks the button even
    // though the button's own flag is true.
    CanvasGroup& g = canvasObject->AddComponent<CanvasGroup>();
    g.interactable = false;
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    g.interactable = true;
    b.Press();
    EXPECT_EQ(clicks, 2);
    b.onClick.RemoveAllListeners();
    Tap({200, 150});
    EXPECT_EQ(clicks, 2);
}

// The tint lives in stateColor, apart from the authored color, so a state change can be undone
// without remembering what the colour was.
TEST_F(Controls, ButtonsTintTheirTargetByState) {
    Button& b = MakeButton("b", {100, 100, 300, 150});
    Graphic& g = *b.TargetGraphic();
    b.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b.colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
    g.color = {1, 0, 0, 1};   // the authored colour is never touched
    RunFrames(1);
    EXPECT_EQ(g.stateColor, b.colors.normalColor);
    Press({200, 150});
    EXPECT_EQ(b.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(g.stateColor, b.colors.pressedColor);
    MoveTo({700, 700});   // held but outside
    // Leaving the button shows it as normal but does not end the press, so coming back tints it as
    // pressed again without a new press.
    EXPECT_EQ(b.CurrentState(), Selectable::State::Normal);
    MoveTo({200, 150});   // back inside
    EXPECT_EQ(g.stateColor, b.colors.pressedColor);
    Release({200, 150});
    EXPECT_EQ(g.stateColor, b.colors.normalColor);
    b.interactable = false;
    // The flag is a plain field, so the tint catches up when a frame runs.
    RunFrames(1);
    EXPECT_EQ(g.stateColor, b.colors.disabledColor);
    EXPECT_EQ(g.color, (Color{1, 0, 0, 1}));

    b.interactable = true;
    b.colors.fadeDuration = 0.1f;
    RunFrames(1);
    EXPECT_NE(g.stateColor, b.colors.normalColor);   // fading back
    // Twice the fade time, so the fade has surely ended and the colour can be compared exactly.
    RunSeconds(0.2f);
    EXPECT_EQ(g.stateColor, b.colors.normalColor);
}

TEST_F(Controls, TogglesNotifyOnlyWhenTheirValueChanges) {
    Toggle& t = MakeToggle("t", {100, 100, 200, 200});
    Graphic& check = *t.graphic;
    RunFrames(1);
    EXPECT_FALSE(check.Enabled());
    Tap({150, 150});
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(check.Enabled());
    // The tap already turned it on, so this call adds no second entry to the log.
    t.SetIsOn(true);
    EXPECT_EQ(changes, (Lines{"t on"}));
    // Skipping the notification does not skip the visuals: the check mark still goes off.
    t.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(changes, (Lines{"t on"}));
    t.interactable = false;
    Tap({150, 150});
    EXPECT_FALSE(t.IsOn());
    t.SetIsOn(true);   // code may still set it
    EXPECT_EQ(changes, (Lines{"t on", "t on"}));
}

TEST_F(Controls, AToggleGroupKeepsOneOn) {
    ToggleGroup& group = E().CreateObject("group").AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {100, 100, 200, 200}, &group);
    Toggle& b = MakeToggle("b", {400, 100, 200, 200}, &group);
    Toggle& c = MakeToggle("c", {700, 100, 200, 200}, &group);
    RunFrames(1);   // the group settles: the first toggle turns on
    EXPECT_EQ(changes, (Lines{"a on"}));
    changes.clear();
    // The listener that hears "b on" can rely on the rest of the group being off already.
    Tap({450, 150});   // b: the others turn off first, then b reports
    EXPECT_EQ(changes, (Lines{"a off", "b on"}));
    changes.clear();
    Tap({450, 150});   // the last one on cannot be switched off
    b.SetIsOn(false);
    EXPECT_TRUE(b.IsOn());
    EXPECT_TRUE(changes.empty());
    c.SetIsOnWithoutNotify(true);   // silently, for the whole group
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(b.IsOn());
    EXPECT_EQ(group.ActiveToggles(), (std::vector<Toggle*>{&c}));

    // With this set the group may be empty, so tapping c, the one toggle on, now turns it off.
    group.allowSwitchOff = true;
    Tap({750, 150});
    EXPECT_EQ(changes, (Lines{"c off"}));
    EXPECT_FALSE(group.AnyTogglesOn());
    changes.clear();
    a.SetIsOn(true);
    b.SetIsOn(true);
    // Turning b on already switched a off, so only b is left to report here.
    group.SetAllTogglesOff();
    EXPECT_EQ(changes, (Lines{"a on", "a off", "b on", "b off"}));

    b.SetGroup(nullptr);   // leaving the group frees it from the group's rules
    a.SetIsOn(true);
    b.SetIsOn(true);
    EXPECT_TRUE(a.IsOn());
    // The two that remain are a and c.
    EXPECT_EQ(group.Toggles().size(), 2u);
}

TEST_F(Controls, AGroupSettlesSeveralAuthoredOnTogglesToTheFirst) {
    E().BeginBatch();   // authored as a scene builder would: fields first, then wake
    ToggleGroup& group = E().CreateObject("group").AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle("a", {100, 100, 200, 200});
    Toggle& b = MakeToggle("b", {400, 100, 200, 200});
    // Both are switched on before they have a group. Inside one, the second would have turned the
    // first off and left nothing to settle.
    a.SetIsOnWithoutNotify(true);
    b.SetIsOnWithoutNotify(true);
    a.SetGroup(&group);
    b.SetGroup(&group);
    E().EndBatch();
    RunFrames(1);
    EXPECT_TRUE(a.IsOn());
    EXPECT_FALSE(b.IsOn());
    // The toggle that stays on is not reported, since its value never changed; the one switched
    // off to settle the group is.
    EXPECT_EQ(changes, (Lines{"b off"}));
}

TEST_F(Controls, SliderValuesClampRoundAndNotifyOnChange) {
    struct Case { float min, max; bool whole; float in, value, normalized; };
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},
        {0, 1, false, 2, 1, 1},
        {0, 1, false, -1, 0, 0},
        {0, 10, true, 3.4f, 3, 0.3f},
        {0, 10, true, 3.6f, 4, 0.4f},
        {-2, 2, false, 1, 1, 0.75f},
        {5, 5, false, 9, 5, 0},
    };
    Slider& s = Element("slider", {100, 100, 800, 60}).AddComponent<Slider>();
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // One slider serves all cases, so each starts from the range the last one left. Going from
    // -2..2 to 5..5 asks for a minimum of 5 while the maximum is still 2. The empty range must
    // then give a normalized value of 0, not a division by zero; for -2..2 an input of 1 gives 3 /
    // 4 = 0.75.
    for (const Case& c : cases) {
        s.SetMinValue(c.min);
        s.SetMaxValue(c.max);
        s.SetWholeNumbers(c.whole);
        s.SetValue(c.in);
        EXPECT_FLOAT_EQ(s.Value(), c.value) << c.in;
        EXPECT_NEAR(s.NormalizedValue(), c.normalized, 1e-5f) << c.in;
    }
    // Only changes are reported, whatever caused them.
    s.SetMinValue(0);
    s.SetMaxValue(1);
    s.SetWholeNumbers(false);
    s.SetValue(0.5f);
    seen.clear();
    s.SetValue(0.5f);
    s.SetValueWithoutNotify(0.7f);
    // NaN compares unequal to everything, so a plain "has it changed" test would let it through;
    // it must be dropped without a report.
    s.SetValue(std::nanf(""));
    EXPECT_TRUE(seen.empty());
    s.SetMaxValue(0.6f);   // the value no longer fits
    s.SetNormalizedValue(0.5f);
    // Shrinking the maximum pulls 0.7 down to 0.6, and half of the range 0..0.6 is 0.3.
    EXPECT_EQ(seen, (std::vector<float>{0.6f, 0.3f}));
}

TEST_F(Controls, SliderFillAndHandleFollowTheValue) {
    struct Case { Slider::Direction dir; Vector2 fillMin, fillMax, handle; };
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0}},
        {Slider::Direction::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0}},
        {Slider::Direction::BottomToTop, {0, 0}, {1, 0.25f}, {0, 0.25f}},
        {Slider::Direction::TopToBottom, {0, 0.75f}, {1, 1}, {0, 0.75f}},
    };
    SceneObject& so = Element("slider", {100, 100, 800, 60});
    Slider& s = so.AddComponent<Slider>();
    SceneObject& fill = Box("fill", {0, 0, 0, 0}, &so.GetTransform());
    SceneObject& area = Element("area", {0, 0, 800, 60}, &so.GetTransform());
    SceneObject& handle = Box("handle", {0, 0, 40, 40}, &area.GetTransform());
    s.fillRect = fill.GetRectTransform();
    s.handleRect = handle.GetRectTransform();
    for (const Case& c : cases) {
        // The reversed directions measure from the far edge, so 0.25 puts the handle at 1 - 0.25 =
        // 0.75.
        s.direction = c.dir;
        s.SetValue(0.25f);
        s.UpdateVisuals();
        EXPECT_EQ(fill.GetRectTransform()->AnchorMin(), c.fillMin);
        EXPECT_EQ(fill.GetRectTransform()->AnchorMax(), c.fillMax);
        EXPECT_EQ(handle.GetRectTransform()->AnchorMin(), c.handle);
        // Back to 0, so that the next case's 0.25 is a real change of value.
        s.SetValue(0);
    }
    fill.GetComponent<Image>()->type = ImageType::Filled;   // a filled image shows the value by its amount
    s.direction = Slider::Direction::LeftToRight;
    s.SetValue(0.4f);
    EXPECT_FLOAT_EQ(fill.GetComponent<Image>()->fillAmount, 0.4f);
    // The anchors return to the full area, because the fill amount already crops the image;
    // shrinking both would show the value twice.
    EXPECT_EQ(fill.GetRectTransform()->AnchorMax(), (Vector2{1, 1}));
}

TEST_F(Controls, SlidersFollowPressesAndDrags) {
    SceneObject& so = Box("slider", {40, 900, 1000, 80});
    Slider& s = so.AddComponent<Slider>();
    s.colors.fadeDuration = 0;
    SceneObject& area = Element("area", {0, 0, 1000, 80}, &so.GetTransform());
    SceneObject& handle = Box("handle", {0, 0, 60, 80}, &area.GetTransform());
    handle.GetRectTransform()->SetPivot({0.5f, 0.5f});
    s.handleRect = handle.GetRectTransform();
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    RunFrames(1);

    // The area runs from x 40 to 1040, so 290 is 250 / 1000 = 0.25.
    Press({290, 940});   // a quarter along: jumps there
    EXPECT_NEAR(s.Value(), 0.25f, 1e-4f);
    MoveTo({300, 940});  // a slider drags at once, without the threshold
    EXPECT_NEAR(s.Value(), 0.26f, 1e-4f);
    MoveTo({790, 940});
    Release({790, 940});
    EXPECT_NEAR(s.Value(), 0.75f, 1e-4f);
    // One report each for the press and the two moves; releasing where the last move ended adds
    // none.
    EXPECT_EQ(seen.size(), 3u);

    // Grabbing the handle off its centre does not jump; the value follows the travel.
    Press({790 + 20, 940});
    // The handle is 60 wide and centred on 790, so 20 to the right still lands on it, and the
    // offset is kept for the drag.
    EXPECT_NEAR(s.Value(), 0.75f, 1e-4f);
    // 100 units of 1000 to the left takes 0.1 off the value.
    MoveTo({790 + 20 - 100, 940});
    Release({710, 940});
    EXPECT_NEAR(s.Value(), 0.65f, 1e-4f);

    s.interactable = false;
    // If it were interactable, this tap would set 0.1.
    Tap({140, 940});
    EXPECT_NEAR(s.Value(), 0.65f, 1e-4f);
}

TEST_F(Controls, ScrollbarHandleSpansItsSizeAtItsValue) {
    SceneObject& bar = Box("bar", {1000, 100, 40, 1000});
    Scrollbar& sb = bar.AddComponent<Scrollbar>();
    sb.direction = Scrollbar::Direction::BottomToTop;
    SceneObject& handle = Box("handle", {0, 0, 0, 0}, &bar.GetTransform());
    sb.handleRect = handle.GetRectTransform();
    sb.SetSize(0.25f);
    sb.SetValue(1);
    // The handle's lower edge is value × (1 - size), here 1 × 0.75.
    EXPECT_NEAR(handle.GetRectTransform()->AnchorMin().y, 0.75f, 1e-5f);
    EXPECT_NEAR(handle.GetRectTransform()->AnchorMax().y, 1, 1e-5f);
    sb.SetNumberOfSteps(5);
    // Five steps allow 0, 0.25, 0.5, 0.75 and 1, and 0.3 is nearest to 0.25.
    sb.SetValue(0.3f);
    EXPECT_FLOAT_EQ(sb.Value(), 0.25f);
    // Zero steps makes the value continuous again, which the 0.6 below needs.
    sb.SetNumberOfSteps(0);
    RunFrames(1);

    // A press on the track brings the handle's centre there; a drag moves it along.
    Press({1020, 100 + 500});
    EXPECT_NEAR(sb.Value(), 0.5f, 1e-4f);
    // The handle is 250 tall on a 1000 track, which leaves 750 of travel, so 75 units add 0.1.
    MoveTo({1020, 100 + 500 + 75});
    Release({1020, 675});
    EXPECT_NEAR(sb.Value(), 0.6f, 1e-4f);
}
