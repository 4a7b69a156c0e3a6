/*
 * Holds handles to the toggles that joined and corrects them through SetRaw, which passes over the
 * group rules in Toggle::Set and so cannot call back into TurnOthersOff by itself.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& t) {
    for (auto& h : toggles_)
        if (h.Get() == &t) return;
    toggles_.emplace_back(&t);
    // Before Start, joining only collects toggles, so the state is settled once for all of them.
    if (started_) EnsureValidState();
}

void ToggleGroup::Unregister(Toggle& t) {
    // Handles whose toggle is gone are dropped on the same walk.
    std::erase_if(toggles_, [&t](const Handle<Toggle>& h) { return !h || h.Get() == &t; });
}

void ToggleGroup::TurnOthersOff(Toggle& on, bool notify) {
    auto copy = toggles_;   // listeners may change membership
    // The group_ test skips toggles that a listener has moved out since the copy was made.
    for (auto& h : copy)
        if (Toggle* t = h.Get(); t && t != &on && t->group_.Get() == this) t->SetRaw(false, notify);
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->IsOn()) return t;
    return nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& h : toggles_)
        if (Toggle* t = h.Get(); t && t->IsOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    auto copy = toggles_;
    for (auto& h : copy)
        if (Toggle* t = h.Get(); t && t->group_.Get() == this) t->SetRaw(false, notify);
}

void ToggleGroup::EnsureValidState() {
    // Dead handles go first, so front() below is a live toggle.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h; });
    if (toggles_.empty()) return;
    if (Toggle* first = FirstActiveToggle()) {
        TurnOthersOff(*first, true);
    } else if (!allowSwitchOff) {
        toggles_.front()->SetRaw(true, true);
    }
}

void ToggleGroup::Start() {
    started_ = true;
    EnsureValidState();
}

}  // namespace engine
