// Flame.h — the flame thrower: every shot sends a pooled copy of its flame effect from the
// nozzle (three seconds), a slow fireball and a smoke puff; no recoil, haptic or torch. Its
// magazine shows as a count.
#pragma once

#include "modes/gun/Gun.h"

namespace propbox {

class Flame : public Gun {
    PROPBOX_TYPE_NAME(Flame)
public:
    static constexpr float kFireLife = 3;
    static constexpr float kFireballSpeed = 25;

    const engine::Prefab* fireTemplate = nullptr;   // what the copies of objFire are made from (authored)
    std::vector<engine::Handle<engine::Transform>> fireList;

    using Weapon::OnInit;
    void OnInit(const GunData& gunData, Player* holder) override;
    void Fire() override;
    void Shoot(bool isDemo) override;
    void Clear() override;

    void Awake() override;

protected:
    void ReleaseEffects() override;
};

}  // namespace propbox
