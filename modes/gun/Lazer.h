// Lazer.h — the laser: fires at any round count (its magazine is not used, and the magazine
// display hides), recoils and shows its beam for a moment; no projectile, screen flash or count
// report.
#pragma once

#include "modes/gun/Gun.h"

namespace propbox {

class Lazer : public Gun {
    PROPBOX_TYPE_NAME(Lazer)
public:
    static constexpr float kBeamTime = 0.05f;

    using Weapon::OnInit;
    void OnInit(const GunData& gunData, Player* holder) override;
    void CreateBullet() override;
    void Shoot(bool isDemo) override;

private:
    engine::TweenHandle beamOff_;
};

}  // namespace propbox
