// Bomb.h — grenades and bombs: a shot sets off a pooled explosion at the weapon's fire point.
#pragma once

#include <vector>

#include "audio/PoolType.h"
#include "modes/gun/Weapon.h"

namespace propbox {

class Bomb : public Weapon {
    PROPBOX_TYPE_NAME(Bomb)
public:
    static constexpr float kBlastLife = 2;

    PoolType poolType = PoolType::Explosion_2;   // the explosion (authored)
    std::vector<engine::Handle<engine::Transform>> fxList;
    std::vector<engine::TweenHandle> tweenList;

    void Fire() override;
    void Clear() override;
    void Awake() override;

protected:
    void ReleaseEffects() override;
    void Blast(float life);   // an explosion at objFire, returned after `life` seconds
};

}  // namespace propbox
