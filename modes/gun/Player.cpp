/*
 * Turns input into calls on the held weapon, chosen by shootType: Single and Burst answer the
 * start of a touch, Auto a held touch, and Shake either TouchShake or the accelerometer read in
 * Update. SetGun and ClearGun own the weapon's object, and the input methods do nothing while the
 * handle is empty.
 */
#include "modes/gun/Player.h"

#include "audio/AudioManager.h"
#include "engine/core/Assert.h"
#include "engine/world/WorldTweens.h"
#include "modes/gun/rules/GunRules.h"
#include "modes/gun/Weapon.h"
#include "services/ModeServices.h"

namespace propbox {

// Leaves the held weapon, the camera device and isInited alone, so a repeated call neither drops
// the gun nor asks for the camera again.
void Player::OnInit() {
    shootType = ShootType::Single;
    isEffect = true;
    isReload = false;
    isBottleMode = false;
    isStart = false;
    isGundefault = false;
    rotateSpeed = 3;
    defaultSpeed = 3;
    increasedSpeed = 10;
    recoilReduction = 5;
}

// The turn to -90 degrees about z is applied for false as well as for true.
void Player::SetIsStart(bool start) {
    isStart = start;
    GetTransform().SetLocalEulerAngles({0, 0, -90});
}

void Player::TouchDown() {
    Weapon* w = weapon.Get();
    if (!w) return;
    if (shootType == ShootType::Single) w->Shoot(false);
    else if (shootType == ShootType::Burst) w->Brust();
}

// Has no timing of its own: it calls FastShoot on each call, and the limit of one shot per
// fireRate is left to the weapon.
void Player::TouchPress() {
    Weapon* w = weapon.Get();
    if (w && shootType == ShootType::Auto) w->FastShoot();
}

void Player::TouchShake() {
    Weapon* w = weapon.Get();
    if (w && shootType == ShootType::Shake) w->FastShoot();
}

// Works in every fire mode. PopupOutOfBullet also calls it to refill the gun once its ad step is
// over; a weapon that still has rounds is left as it is.
void Player::TouchDrag() {
    Weapon* w = weapon.Get();
    if (w && GunRules::Dry(w->bulletCout)) w->Reload();
}

// The held gun is destroyed before the new entry is checked, so an entry without a template leaves
// the player with no weapon.
void Player::SetGun(const GunData& gunData) {
    if (Weapon* held = weapon.Get()) {
        engine::Destroy(held->GetSceneObject());
        weapon.Reset();
    }
    if (!gunData.gunPf) {
        engine::Log::Error("{0} has no weapon template; no gun is taken up", gunData.gunName);
        return;
    }
    engine::SceneObject& copy = GetSceneObject().GetEngine().Instantiate(*gunData.gunPf, &GetTransform());
    Weapon* w = copy.GetComponent<Weapon>();
    PROPBOX_ASSERT(w, "every gun template carries its Weapon");
    if (!w) {
        engine::Destroy(copy);
        return;
    }
    // Stored before OnInit, which receives this player, so code run from there already finds the
    // new weapon in the handle.
    weapon = w;
    w->OnInit(gunData, this);
    engine::Transform& t = copy.GetTransform();
    // Placed after OnInit, so this position and the 0.7 scale have the last word on the gun's
    // root.
    t.SetParent(&GetTransform(), false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({0.7f, 0.7f, 0.7f});
}

// Clear runs while the weapon's object is still whole, before the destroy. With no gun held, the
// sound is not stopped either.
void Player::ClearGun() {
    engine::Log::Debug("Clear gun");
    Weapon* w = weapon.Get();
    if (!w) return;
    engine::Log::Debug("Clear gun {0}", w->Name());
    w->Clear();
    engine::Destroy(w->GetSceneObject());
    weapon.Reset();
    if (AudioManager* audio = ModeServices::Audio()) audio->StopSound();
}

void Player::Rotate() {
    if (Weapon* w = weapon.Get()) w->Rotate();
}

// A running move is killed first; otherwise a zoom begun halfway through the opposite one would
// leave two tweens driving the same Y.
void Player::ZoomIn() {
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::MoveY(GetTransform(), 0.75f, 1.0f);
}

void Player::ZoomOut() {
    engine::Tweens::Kill(GetTransform());
    engine::Tweens::MoveY(GetTransform(), 1.0f, 1.0f);
}

void Player::InitFlash() {
    engine::Log::Debug("Init flash");
    if (isInited) return;
    try {
        // Coming back from the permission dialog must not bring an app-open ad.
        ModeServices::SetResumeFromAds(true);
        // Set before the request, so a second call while the permission dialog is open does not
        // ask again.
        isInited = true;
        // The answer can arrive after the player is gone, so the callback holds a handle and
        // checks it.
        engine::Handle<Player> self(this);
        engine::Devices::GetCamera().RequestPermission([self](engine::PermissionStatus status) {
            Player* p = self.Get();
            if (!p) return;
            try {
                if (status != engine::PermissionStatus::Authorized) {
                    engine::Log::Info("User did not grant camera permissions");
                    return;
                }
                engine::CameraDevice& camera = engine::Devices::GetCamera();
                p->device = camera.HasBackCamera() ? &camera : nullptr;
                engine::Tweens::DelayedCall(*p, 15.0f, [p] { p->SetCanShowAOA(); }, false);
            } catch (const std::exception& e) {
                // The callback may run after InitFlash has returned, when the outer catch no
                // longer covers it.
                engine::Log::Error("[Exception]{0}", e.what());
            }
        });
    } catch (const std::exception& e) {
        engine::Log::Error("[Exception]{0}", e.what());
    }
}

void Player::SetCanShowAOA() { ModeServices::SetResumeFromAds(false); }

void Player::Update() {
    if (shootType != ShootType::Shake) return;
    engine::Vector3 a = GetSceneObject().GetEngine().GetInput().Acceleration();
    // Only x and y count, z is ignored. The log shows the sum of their squares: x 1.5 and y 2 give
    // 6.25.
    if (GunRules::IsShake(a.x, a.y)) {
        engine::Log::Debug("1 : shke {0}", a.x * a.x + a.y * a.y);
        if (weapon && shootType == ShootType::Shake) weapon->FastShoot();
    }
}

}  // namespace propbox
