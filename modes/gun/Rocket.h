// Rocket.h — rocket and grenade launchers: the explosion follows the shot after the flight
// time and lasts longer.
#pragma once

#include "modes/gun/Bomb.h"

namespace propbox {

class Rocket : public Bomb {
    PROPBOX_TYPE_NAME(Rocket)
public:
    static constexpr float kFlightTime = 1.5f;
    static constexpr float kRocketBlastLife = 3;

    std::vector<engine::TweenHandle> tweenList2;   // pending launches

    void Fire() override;
    void Clear() override;
};

}  // namespace propbox
