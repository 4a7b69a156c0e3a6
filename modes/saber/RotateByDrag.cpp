/*
 * Turns an object by the horizontal part of a drag and lets it spin on after the release.
 * OnBeginDrag picks the axis, OnDrag sets the turn per step, and Update damps that same value.
 */
#include "modes/saber/RotateByDrag.h"

#include "modes/saber/rules/SaberRules.h"

namespace propbox {

void RotateByDrag::OnBeginDrag(engine::PointerEventData&) {
    switch (axis) {
    case Axis::X: rotationAxis = {1, 0, 0}; break;
    case Axis::Z: rotationAxis = {0, 0, -1}; break;
    default: rotationAxis = {0, 1, 0}; break;
    }
    _dragged = true;
}

void RotateByDrag::OnDrag(engine::PointerEventData& e) {
    _rotationVelocity = e.delta.x * rotationSpeed;
    Turn();
}

void RotateByDrag::OnEndDrag(engine::PointerEventData&) { _dragged = false; }

void RotateByDrag::Turn() {
    engine::Transform& t = GetTransform();
    // Multiplying on the right turns about the object's own axis: 10 pixels at speed 0.5 give -5
    // degrees.
    t.SetLocalRotation(t.LocalRotation() * engine::Quaternion::AngleAxis(-_rotationVelocity, rotationAxis));
}

void RotateByDrag::Update() {
    if (_dragged || engine::Mathf::Approximately(_rotationVelocity, 0)) return;
    _rotationVelocity = saber_rules::Damp(_rotationVelocity, rotationDamping, engine::Time::DeltaTime());
    Turn();
}

}  // namespace propbox
