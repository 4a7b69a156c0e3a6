// Player.h — holds the weapon in the user's hand: the fire mode, the switches the weapons
// consult, the camera device used for the torch, and the turning and recoil values handed to
// them. Turns touches and shakes into shots; takes up and puts away guns.
#pragma once

#include <array>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/devices/Devices.h"
#include "modes/gun/GunData.h"
#include "modes/gun/ShootType.h"

namespace propbox {

class Weapon;

class Player : public engine::Component {
    PROPBOX_TYPE_NAME(Player)
public:
    bool isEffect = true;       // muzzle flash, projectiles, smoke
    bool isReload = false;      // an emptied magazine refills at once
    bool isBottleMode = false;
    bool isStart = false;
    bool directionRotate = false;
    float rotateSpeed = 3;
    float defaultSpeed = 3;
    float increasedSpeed = 10;
    float recoilReduction = 5;
    engine::Handle<Weapon> weapon;
    ShootType shootType = ShootType::Single;
    engine::CameraDevice* device = nullptr;   // the back camera, for the torch; none until granted
    std::array<engine::TweenHandle, 5> tween{};
    bool isGundefault = false;
    bool isInited = false;                    // the camera preparation has begun

    // Writes the defaults the app boots with.
    void OnInit();
    void SetShootType(ShootType t) { shootType = t; }
    ShootType GetShootType() const { return shootType; }
    void SetEffect(bool on) { isEffect = on; }
    void SetReload(bool on) { isReload = on; }
    void SetBottleMode(bool on) { isBottleMode = on; }
    void SetIsStart(bool start);
    int SetDirectionRotate() const { return directionRotate ? 1 : -1; }
    void FastRotateGun() { rotateSpeed = increasedSpeed; }

    // Input; each does nothing without a weapon.
    void TouchDown();    // a touch on the fire area begins: Single fires, Burst starts a burst
    void TouchPress();   // a frame of a held touch: Auto fires at most once per fireRate
    void TouchShake();   // Shake fires at most once per fireRate
    void TouchDrag();    // reloads an empty weapon

    // Copies the entry's weapon template under this player (replacing a held weapon).
    void SetGun(const GunData& gunData);
    void ClearGun();
    void Rotate();
    void ZoomIn();
    void ZoomOut();

    // Asks once for the camera permission and keeps the back camera for the torch.
    void InitFlash();
    void SetCanShowAOA();

    void Update() override;   // shake detection
    // A real accelerometer is read every frame in shake mode; the desktop's shakes are input.
    double NextFrameNeeded() const override {
        return shootType == ShootType::Shake && GetSceneObject().GetEngine().GetInput().HasAccelerometer() ? 0
                                                                                                          : kNoFrameNeeded;
    }
};

}  // namespace propbox
