// BombKeypad.h — the time keys of a bomb without a dial: each key adds its step (negative
// keys take away) through the bomb's ChangeTime, and the arm key starts the countdown. The
// keys dim while the bomb counts down, when the bomb refuses them anyway.
#pragma once

#include <vector>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "modes/timebomb/BombSetup.h"

namespace propbox {

class BombKeypad : public engine::Component {
    PROPBOX_TYPE_NAME(BombKeypad)
public:
    struct Key {
        engine::Handle<engine::Button> button;
        float step = 0;   // seconds
    };
    std::vector<Key> keys;                       // authored
    engine::Handle<engine::Button> armButton;    // authored
    engine::Handle<TimeBomb::BombSetup> bombSetup;

    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }
};

}  // namespace propbox
