// Toggle.h — an on/off control flipped by a click. onValueChanged runs only on a real change;
// in a group, turning one on turns the others off, and the last one on may refuse to turn off.
// The check graphic is enabled exactly while the toggle is on.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Handle<Graphic> graphic;   // shown while on
    UIEvent<bool> onValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);   // nullptr leaves the group

    void OnPointerClick(PointerEventData& e) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void SetRaw(bool on, bool notify);   // no group rules
    void ShowGraphic();
    void OnSelectableEnable() override { ShowGraphic(); }
    void OnSelectableLateUpdate() override;

    bool isOn_ = false;
    Handle<ToggleGroup> group_;
    Handle<Graphic> shown_;
};

}  // namespace engine
