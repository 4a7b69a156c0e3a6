/*
 * Turns touches on the dial into the bomb's seconds, and the bomb's time back into the finger's
 * rotation. Which way it goes depends on the bomb's startedCountdown: until then DragTo writes to
 * the bomb, afterwards Update only reads from it. A drag starts in OnPointerDown and is continued
 * by polling the pointer in Update, so held_ links the two.
 */
#include "modes/timebomb/RotateClockFinger.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "modes/timebomb/rules/TimeBombRules.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void RotateClockFinger::Start() {
    // Pointing at the 10-second mark, as the bomb's first 10 s.
    angle = -60;
    step = 10;
    Turn(step);
    UiKit::OnClick(startButton, [this] {
        StartClockBomb();
    });
    if (!listening_) {
        ModeServices::Listen(EventID::InitBomb, EventHandler(this, &RotateClockFinger::OnInitBomb));
        listening_ = true;
    }
}

void RotateClockFinger::OnDestroy() {
    if (listening_) ModeServices::Unlisten(EventID::InitBomb, EventHandler(this, &RotateClockFinger::OnInitBomb));
    listening_ = false;
}

void RotateClockFinger::OnInitBomb(std::any) {
    TimeBomb::BombSetup* bomb = bombSetup.Get();
    if (!bomb) return;
    // Only the seconds within the minute fit on the dial: a bomb set to 75 s puts the finger at
    // 15.
    step = int(TimeBombRules::WholeSeconds(bomb->time) % 60);
    angle = TimeBombRules::FingerAngle(step);
    Turn(step);
}

void RotateClockFinger::StartClockBomb() {
    if (TimeBomb::BombSetup* bomb = bombSetup.Get()) bomb->StartCountDown();
}

void RotateClockFinger::Turn(long second) {
    GetTransform().SetLocalEulerAngles({0, 0, TimeBombRules::FingerAngle(second)});
}

void RotateClockFinger::Update() {
    TimeBomb::BombSetup* bomb = bombSetup.Get();
    const bool armed = bomb && bomb->startedCountdown;
    if (armed) Turn(TimeBombRules::WholeSeconds(bomb->time));
    if (engine::Button* b = startButton.Get()) b->interactable = !armed;
    engine::Input& input = GetSceneObject().GetEngine().GetInput();
    // The polled state also ends a drag whose release never reached OnPointerUp.
    if (!input.PointerHeld()) held_ = false;
    if (held_ && !armed) DragTo(input.PointerPosition());
}

void RotateClockFinger::OnPointerDown(engine::PointerEventData& e) {
    held_ = true;
    TimeBomb::BombSetup* bomb = bombSetup.Get();
    if (!bomb || !bomb->startedCountdown) DragTo(e.position);
}

void RotateClockFinger::OnPointerUp(engine::PointerEventData&) { held_ = false; }

void RotateClockFinger::DragTo(engine::Vector2 screen) {
    TimeBomb::BombSetup* bomb = bombSetup.Get();
    if (bomb && bomb->startedCountdown) return;
    const engine::Transform* parent = GetTransform().Parent();
    // The touch is measured in the parent's space because this object turns with the finger, and
    // its own axes would turn along with it.
    const auto* dial = parent ? dynamic_cast<const engine::RectTransform*>(parent) : nullptr;
    if (!dial) return;
    engine::Vector2 local = engine::Canvas::ScreenToLocal(*dial, screen);
    engine::Vector3 centre = GetTransform().LocalPosition();
    float dx = local.x - centre.x, dy = local.y - centre.y;
    // Off the ring, angle and step keep their last values, so a drag that strays and returns
    // carries on from there.
    if (!TimeBombRules::OnRing(std::sqrt(dx * dx + dy * dy), minDistance, maxDistance)) return;
    TimeBombRules::DialReading r = TimeBombRules::ReadDial(dx, dy, step);
    angle = r.angle;
    step = r.step;
    Turn(step);
    // The finger turns even with no bomb attached; only this hand-over needs one.
    if (bomb) bomb->ChangeTimeClock(step);
}

}  // namespace propbox
