/*
 * Places a handle by anchors from a value and a size, both held in 0–1, and turns presses and
 * drags on the track back into values. Value changes go through Set, which clamps, rounds to a
 * step, stores, moves the handle and only then notifies. A press records the grab offset that
 * later drags subtract, so OnPress has to run before OnDrag.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SlideMath.h"

namespace engine {

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
    if (std::isnan(s)) return;
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = std::max(0, steps);
    Set(value_, true);
}

void Scrollbar::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning("Scrollbar {0}: ignoring a value that is not a number", Name());
        return;
    }
    v = Mathf::Clamp01(v);
    // With 5 steps the values are quarters: 0.6 * 4 = 2.4 rounds to 2, giving 0.5. A single step
    // would divide by zero, so it counts as continuous.
    if (steps_ > 1) v = std::round(v * float(steps_ - 1)) / float(steps_ - 1);
    if (v == value_) {
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    // The value covers only the track the handle leaves free: value 0.5 with size 0.2 gives lo 0.4
    // and a span of 0.4–0.6.
    float lo = value_ * (1 - size_);
    slide::SetSpan(*handle, direction, lo, lo + size_);
}

RectTransform* Scrollbar::Track() const { return slide::TrackOf(handleRect.Get(), GetSceneObject().GetRectTransform()); }

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnPress(PointerEventData& e) {
    RectTransform* track = Track();
    if (!track) return;
    if (slide::GrabHandle(*track, handleRect.Get(), e.position, grabOffset_)) return;
    FollowPointer(e);   // a press on the track brings the handle's centre to the pointer
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!IsInteractable() || !IsPointerDown()) return;
    FollowPointer(e);
}

void Scrollbar::FollowPointer(const PointerEventData& e) {
    RectTransform* track = Track();
    // A handle that fills the track has nowhere to go, and the division below would be by zero.
    if (!track || size_ >= 1) return;
    float centre = slide::Fraction(*track, slide::LocalPointer(*track, e.position, grabOffset_), direction);
    // Inverse of UpdateVisuals: a centre at 0.5 with size 0.2 gives (0.5 - 0.1) / 0.8 = 0.5.
    // Pointers beyond the ends are clamped in Set.
    SetValue((centre - size_ * 0.5f) / (1 - size_));
}

}  // namespace engine
