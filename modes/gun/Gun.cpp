/*
 * Carries out a firearm's shot and looks after the pooled effects it leaves behind. Shoot() stops
 * at once on a dry magazine; otherwise it spends a round, runs the feedback and effects, and
 * reports the count near the end. A smoke puff is recorded twice, as a handle in smokeList and as
 * a delayed return in tweenList, and Clear() empties both.
 */
#include "modes/gun/Gun.h"

#include "audio/PoolManager.h"
#include "data/DataBombUser.h"
#include "modes/gun/Bullet.h"
#include "modes/gun/Player.h"

namespace propbox {

namespace {
const std::string kShootFire = "Shoot fire";
const std::string kClearGun = "Clear =========================";
const std::string kEffectOn = "ActiveEffect: True";
const std::string kEffectOff = "ActiveEffect: False";
}  // namespace

void Gun::Awake() {
    // Room for the puffs of the fastest gun's two seconds of fire, so firing allocates nothing.
    smokeList.reserve(64);
    tweenList.reserve(64);
}

void Gun::OnInit(const GunData& gunData, Player* holder) {
    Weapon::OnInit(gunData, holder);
    if (engine::SceneObject* fire = objFire.Get()) fire->GetTransform().SetLocalScale({0, 0, 0});
}

void Gun::Shoot(bool isDemo) {
    engine::Log::Write(engine::LogLevel::Debug, kShootFire);
    if (PlayEmptyIfDry()) return;
    UseRound(isDemo);
    StartRecoil();
    PlayShootClip();
    if (DataBombUser* s = Settings(); s && s->HasVibration()) ShotImpact();
    // A demo shot launches no projectile and, as CreateBullet() also makes the smoke, leaves no
    // puff either.
    if (!isDemo) CreateBullet();
    TorchPulse();
    Fire();
    FlashScreen();
    ReportCount();
    AfterShot(false);
}

void Gun::CreateBullet() {
    if (!EffectsOn()) return;
    engine::Transform& self = GetTransform();
    if (bulletPf) {
        engine::Vector3 r = self.Right();
        float s = self.LocalScale().x;
        // The shot flies along the negative right axis times the x scale: with right (1, 0), a
        // scale of 1 gives (-1, 0) and a mirrored -1 gives (1, 0).
        SpawnProjectile(self.Rotation(), {-r.x * s, -r.y * s}, kBulletSpeed, nullptr);
    }
    if (engine::Transform* smoke = tfSmoke.Get()) SpawnSmoke(smoke->Position(), smoke->Rotation());
}

void Gun::Clear() {
    engine::Log::Write(engine::LogLevel::Debug, kClearGun);
    Weapon::Clear();
    // Delayed returns are killed before the puffs are despawned, or they would act later on puffs
    // already given back.
    for (engine::TweenHandle& h : tweenList) h.Kill();
    tweenList.clear();
    for (auto& smoke : smokeList) DespawnFx(smoke.Get(), true, true);
    smokeList.clear();
}

void Gun::ActiveEffect(bool isOnEffect) {
    if (engine::SceneObject* effect = objEffect.Get()) effect->SetActive(isOnEffect);
    engine::Log::Write(engine::LogLevel::Debug, isOnEffect ? kEffectOn : kEffectOff);
}

void Gun::ReleaseEffects() {
    for (auto& smoke : smokeList) DespawnFx(smoke.Get(), true, false);
    smokeList.clear();
}

engine::Vector3 Gun::MuzzlePosition() const {
    if (engine::Transform* muzzle = shooTf.Get()) return muzzle->Position();
    return GetTransform().Position();
}

void Gun::SpawnSmoke(engine::Vector3 at, engine::Quaternion rotation) {
    if (!PoolManager::HasInstance()) return;
    engine::Handle<engine::Transform> h = PoolManager::Instance()->SpawnObject(PoolType::SmokeFx, at, rotation, nullptr);
    engine::Transform* puff = h.Get();
    if (!puff) return;
    puff->SetLocalScale({3, 3, 3});
    smokeList.push_back(h);
    Track(tweenList, After(kSmokeLife, [this, puff] {
        DespawnFx(puff, false, false);
        // Forgetting the handle after a normal return keeps Clear() from returning the same puff
        // again.
        Forget(smokeList, puff);
    }));
}

void Gun::SpawnProjectile(engine::Quaternion rotation, engine::Vector2 direction, float speed,
                          const engine::Vector3* localScale) {
    if (!PoolManager::HasInstance()) return;
    engine::Handle<engine::Transform> h = PoolManager::Instance()->SpawnObject(bulletPf, MuzzlePosition(), rotation, nullptr);
    engine::Transform* t = h.Get();
    if (!t) return;
    if (localScale) t->SetLocalScale(*localScale);
    if (auto* bullet = t->GetSceneObject().GetComponent<Bullet>()) bullet->SetMove(speed, direction);
}

}  // namespace propbox
