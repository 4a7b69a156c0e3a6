/*
 * Fires the flame weapon and tidies up after it. Shoot() spends a round first, then spawns the
 * pooled flame, fireball and smoke if effects are on, and reports the count near the end. Each
 * flame is held twice, as a handle in fireList and as a delayed return in the inherited tweenList,
 * which its smoke puffs share.
 */
#include "modes/gun/Flame.h"

#include "audio/PoolManager.h"
#include "engine/world/ParticleSystem.h"
#include "modes/gun/Player.h"
#include "modes/gun/WeaponDisplay.h"

namespace propbox {

void Flame::Awake() {
    Gun::Awake();
    // Room for 32 flames, so push_back in Fire() does not reallocate until more are alive at once.
    fireList.reserve(32);
}

void Flame::OnInit(const GunData& gunData, Player* holder) {
    Gun::OnInit(gunData, holder);
    if (WeaponDisplay* d = Display()) d->SetBulletText();
}

void Flame::Shoot(bool isDemo) {
    if (PlayEmptyIfDry()) return;
    UseRound(isDemo);
    PlayShootClip();
    // The popup opens at the emptying shot whether or not effects are shown; with automatic
    // reload the magazine refills below and there is nothing to ask.
    Player* p = player.Get();
    if (bulletCout == 0 && !(p && p->isReload)) {
        if (WeaponDisplay* d = Display()) d->SetTakesTouches(false);
        OpenOutOfBullets();
    }
    if (EffectsOn()) {
        Fire();
        if (bulletPf) {
            engine::Vector3 scale = GetTransform().LocalScale();
            // The ball flies against the sign of the local x scale: scale.x of 1 sends it toward
            // -x, a mirrored -1 toward +x.
            SpawnProjectile(engine::Quaternion::Identity(), {-scale.x, 0}, kFireballSpeed, &scale);
        }
        if (engine::Transform* smoke = tfSmoke.Get()) SpawnSmoke(smoke->Position(), engine::Quaternion::Identity());
    }
    ReportCount();
    AfterShot(false);
}

void Flame::Fire() {
    if (!fireTemplate || !PoolManager::HasInstance()) return;
    float z = GetTransform().LocalEulerAngles().z;
    engine::Handle<engine::Transform> h = PoolManager::Instance()->SpawnObject(
        fireTemplate, MuzzlePosition(), engine::Quaternion::Euler(z - 90, -90, 0), nullptr);
    engine::Transform* fire = h.Get();
    if (!fire) return;
    fire->SetLocalScale({3, 3, 3});
    fire->GetSceneObject().SetActive(true);
    fireList.push_back(h);
    Track(tweenList, After(kFireLife, [this, fire] {
        DespawnFx(fire, false, false);
        Forget(fireList, fire);
    }));
}

void Flame::Clear() {
    // The delays die first, since one left running would return a flame that the loop below has
    // already returned.
    for (engine::TweenHandle& h : tweenList) h.Kill();
    tweenList.clear();
    for (auto& fire : fireList) {
        if (engine::Transform* t = fire.Get()) {
            if (auto* ps = t->GetSceneObject().GetComponent<engine::ParticleSystem>()) ps->Stop();
            t->GetSceneObject().SetActive(false);
            DespawnFx(t, false, false);
        }
    }
    fireList.clear();
    for (auto& smoke : smokeList) DespawnFx(smoke.Get(), true, true);
    smokeList.clear();
}

void Flame::ReleaseEffects() {
    Gun::ReleaseEffects();
    for (auto& fire : fireList) DespawnFx(fire.Get(), true, false);
    fireList.clear();
}

}  // namespace propbox
