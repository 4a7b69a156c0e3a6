// ShortGun.h — the shotgun-style firearm: its muzzle effect is a blast that restarts on every
// shot instead of the scaled flash.
#pragma once

#include "modes/gun/Gun.h"

namespace propbox {

class ShortGun : public Gun {
    PROPBOX_TYPE_NAME(ShortGun)
public:
    using Weapon::OnInit;
    void OnInit(const GunData& gunData, Player* holder) override;
    void Fire() override;
    void Clear() override;
    void ActiveEffect(bool isOnEffect) override { Gun::ActiveEffect(isOnEffect); }
};

}  // namespace propbox
