// Gun.h — a firearm: the base shot plus a projectile from the muzzle, smoke from the chamber,
// the muzzle flash, and a streak effect the bottle shooter switches with the hit streak.
#pragma once

#include <vector>

#include "modes/gun/Weapon.h"

namespace propbox {

class Gun : public Weapon {
    PROPBOX_TYPE_NAME(Gun)
public:
    static constexpr float kBulletSpeed = 100;   // world units per second
    static constexpr float kSmokeLife = 2;       // seconds before a smoke puff goes back

    engine::Handle<engine::SceneObject> objEffect;   // streak effect (authored)
    const engine::Prefab* bulletPf = nullptr;        // projectile template, may be absent
    engine::Handle<engine::Transform> shooTf;        // the muzzle point
    engine::Handle<engine::Transform> tfSmoke;       // smoke spawn point, may be absent
    std::vector<engine::Handle<engine::Transform>> smokeList;
    std::vector<engine::TweenHandle> tweenList;

    using Weapon::OnInit;
    void OnInit(const GunData& gunData, Player* holder) override;
    void Shoot(bool isDemo) override;
    void Clear() override;
    void ActiveEffect(bool isOnEffect) override;
    virtual void CreateBullet();
    // Where projectiles leave: the muzzle point in the world, else the gun's own position.
    engine::Vector3 MuzzlePosition() const;

    void Awake() override;

protected:
    void ReleaseEffects() override;
    // A pooled smoke puff at `at`, returned after kSmokeLife seconds.
    void SpawnSmoke(engine::Vector3 at, engine::Quaternion rotation);
    // A projectile from the pool at the muzzle, flying along `direction`.
    void SpawnProjectile(engine::Quaternion rotation, engine::Vector2 direction, float speed,
                         const engine::Vector3* localScale);
};

}  // namespace propbox
