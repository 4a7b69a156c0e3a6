// SmokeBomb.h — a flash or smoke grenade: its cloud, a huge sprite over the view, turns opaque at
// every shot and fades away after two seconds.
#pragma once

#include "modes/gun/Bomb.h"

namespace propbox {

class SmokeBomb : public Bomb {
    PROPBOX_TYPE_NAME(SmokeBomb)
public:
    static constexpr float kHold = 2, kFade = 2;
    engine::TweenHandle tween;   // the pending fade

    using Weapon::OnInit;
    void OnInit(const GunData& gunData, Player* holder) override;
    void Fire() override;
};

}  // namespace propbox
