// Player.h — holds the weapon in the user's hand: the fire mode, the switches the weapons
// consult, and the turning and recoil values handed to them.
#pragma once

#include <array>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "modes/gun/ShootType.h"

namespace propbox {

class Weapon;

class Player : public engine::Component {
    PROPBOX_TYPE_NAME(Player)
public:
    bool isEffect = true;
    bool isReload = false;
    bool isBottleMode = false;
    bool isStart = false;
    bool directionRotate = false;
    float rotateSpeed = 3;
    float defaultSpeed = 3;
    float increasedSpeed = 10;
    float recoilReduction = 5;
    engine::Handle<Weapon> weapon;
    ShootType shootType = ShootType::Single;
    engine::Handle<engine::Component> device;   // the back camera, for the torch
    std::array<engine::TweenHandle, 5> tween{};
    bool isGundefault = false;
    bool isInited = false;

    // Writes the defaults the app boots with.
    void OnInit();
    void SetShootType(ShootType t) { shootType = t; }
    ShootType GetShootType() const { return shootType; }
    void SetEffect(bool on) { isEffect = on; }
    void SetReload(bool on) { isReload = on; }
    void SetBottleMode(bool on) { isBottleMode = on; }
    int SetDirectionRotate() const { return directionRotate ? 1 : -1; }
    void FastRotateGun() { rotateSpeed = increasedSpeed; }
};

}  // namespace propbox
