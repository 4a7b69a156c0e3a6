// BombCountdown.h — a plain countdown that asks its BombSound for a tick each frame while two
// seconds or more are left. Idle until TickTime sets a time.
#pragma once

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "modes/timebomb/BombSound.h"

namespace propbox {

class BombCountdown : public engine::Component {
    PROPBOX_TYPE_NAME(BombCountdown)
public:
    float countDownTime = -1;
    engine::Handle<BombSound> bombSound;

    void TickTime(float seconds) { countDownTime = seconds; }
    void Update() override;
    double NextFrameNeeded() const override { return countDownTime > 0 ? 0 : kNoFrameNeeded; }
};

}  // namespace propbox
