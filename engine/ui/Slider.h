// Slider.h — a value between a minimum and a maximum (optionally whole numbers), set by a press
// on the slide area or a drag of the handle. The fill spans the value (a Filled image shows it
// by its amount), the handle sits at it; onValueChanged runs only on a real change.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    using Direction = SlideDirection;
    Handle<RectTransform> fillRect;     // in a fill area spanning the slide range
    Handle<RectTransform> handleRect;   // its parent's rectangle is the slide area
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    bool WholeNumbers() const { return whole_; }
    // Each re-clamps the current value, notifying when that changes it.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    void SetNormalizedValueWithoutNotify(float t);
    void UpdateVisuals();

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void OnPress(PointerEventData& e) override;
    void OnSelectableEnable() override { UpdateVisuals(); }
    void OnSelectableLateUpdate() override { UpdateVisuals(); }
    void Set(float v, bool notify);
    float ValueOfNormalized(float t) const;
    RectTransform* SlideArea() const;
    void FollowPointer(const PointerEventData& e);

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    Vector2 grabOffset_{};
};

}  // namespace engine
