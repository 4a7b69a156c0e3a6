// Scrollbar.h — a handle of a given size (0–1 of the track) at a value 0–1, dragged along its
// track or jumped to a press on the track; optionally in whole steps. A ScrollRect drives the
// size and value of its scrollbars and follows their changes.
#pragma once

#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    using Direction = SlideDirection;
    Handle<RectTransform> handleRect;   // its parent's rectangle is the track
    Direction direction = Direction::LeftToRight;
    UIEvent<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float Size() const { return size_; }
    void SetSize(float s);
    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);   // 0 or 1: continuous
    void UpdateVisuals();

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

private:
    void OnPress(PointerEventData& e) override;
    void OnSelectableEnable() override { UpdateVisuals(); }
    void OnSelectableLateUpdate() override { UpdateVisuals(); }
    void Set(float v, bool notify);
    RectTransform* Track() const;
    void FollowPointer(const PointerEventData& e);

    float value_ = 0, size_ = 0.2f;
    int steps_ = 0;
    Vector2 grabOffset_{};
};

}  // namespace engine
