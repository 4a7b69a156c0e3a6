/*
 * Holds a value between two limits, mirrors it into the anchors of fill and handle, and maps
 * presses and drags on the slide area back to a value. Changes end in Set, which clamps, rounds,
 * stores, refreshes the visuals and then notifies; changing a limit or the whole-number mode just
 * passes the current value through it again. LateUpdate refreshes the visuals too, which picks up
 * public fields such as direction that are written directly.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SlideMath.h"

namespace engine {

void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::NormalizedValue() const {
    // Equal limits leave no range to divide by, so the handle rests at the start.
    if (Mathf::Approximately(min_, max_)) return 0;
    return Mathf::InverseLerp(min_, max_, value_);
}

float Slider::ValueOfNormalized(float t) const { return Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t)); }
void Slider::SetNormalizedValue(float t) { Set(ValueOfNormalized(t), true); }
void Slider::SetNormalizedValueWithoutNotify(float t) { Set(ValueOfNormalized(t), false); }

void Slider::Set(float v, bool notify) {
    if (std::isnan(v)) {
        Log::Warning("Slider {0}: ignoring a value that is not a number", Name());
        return;
    }
    // The limits may be given in descending order. Clamp needs them sorted, while
    // ValueOfNormalized keeps their direction: from 10 to 0, a fraction of 0.25 gives 7.5.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = Mathf::Clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    if (v == value_) {
        // The place can change though the value does not: 5 sits at 0.5 in 0–10, but at 0.25 once
        // the maximum is 20.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Image* img = fill->GetSceneObject().GetComponent<Image>();
        if (img && img->type == ImageType::Filled) {
            img->fillAmount = n;
            // A Filled image shows the value by its amount, so its rectangle stays full; shrinking
            // that too would apply the value twice.
            slide::SetSpan(*fill, direction, 0, 1);
        } else {
            slide::SetSpan(*fill, direction, 0, n);
        }
    }
    // Both anchors meet at the value, so the handle's length along the track comes from its own
    // size delta.
    if (RectTransform* handle = handleRect.Get()) slide::SetSpan(*handle, direction, n, n);
}

RectTransform* Slider::SlideArea() const {
    return slide::TrackOf(handleRect.Get(), slide::TrackOf(fillRect.Get(), GetSceneObject().GetRectTransform()));
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnPress(PointerEventData& e) {
    RectTransform* area = SlideArea();
    if (!area) return;
    // Grabbing the handle keeps the value; dragging moves it by the pointer's travel.
    if (slide::GrabHandle(*area, handleRect.Get(), e.position, grabOffset_)) return;
    FollowPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    // A drag counts only after an accepted press, which is also what set grabOffset_.
    if (!IsInteractable() || !IsPointerDown()) return;
    FollowPointer(e);
}

void Slider::FollowPointer(const PointerEventData& e) {
    RectTransform* area = SlideArea();
    if (!area) return;
    float t = slide::Fraction(*area, slide::LocalPointer(*area, e.position, grabOffset_), direction);
    SetNormalizedValue(Mathf::Clamp01(t));
}

}  // namespace engine
