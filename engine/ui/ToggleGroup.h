// ToggleGroup.h — keeps at most one of its toggles on (exactly one unless allowSwitchOff).
// At its first frame, and whenever a toggle joins later, it settles its state: none on → the
// first turns on; several on → all but the first turn off (each notifying).
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;   // the toggles that are on
    Toggle* FirstActiveToggle() const;
    const std::vector<Handle<Toggle>>& Toggles() const { return toggles_; }
    // Turns every toggle off, allowed or not.
    void SetAllTogglesOff(bool notify = true);
    void EnsureValidState();

    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void TurnOthersOff(Toggle& on, bool notify);
    std::vector<Handle<Toggle>> toggles_;
    bool started_ = false;
};

}  // namespace engine
