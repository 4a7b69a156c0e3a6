/*
 * Public changes go through Set, which applies the group's rules, and then SetRaw, which stores
 * the value, updates the graphic and notifies; the group calls SetRaw directly, so its own changes
 * do not run those rules again.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.Get();
    if (g && !on && !g->allowSwitchOff) return;   // the group keeps its one toggle on
    // The others turn off first, so their listeners run while this toggle still reads off.
    if (g && on) g->TurnOthersOff(*this, notify);
    SetRaw(on, notify);
}

void Toggle::SetRaw(bool on, bool notify) {
    // Tested again because listeners run by TurnOthersOff may already have changed this toggle.
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
    // Set before Register, which may settle the group at once: TurnOthersOff skips toggles whose
    // group_ is another group.
    group_ = group;
    if (group) group->Register(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::ShowGraphic() {
    shown_ = graphic;
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnSelectableLateUpdate() {
    if (shown_.Get() != graphic.Get()) ShowGraphic();   // wired after the toggle woke
}

}  // namespace engine
