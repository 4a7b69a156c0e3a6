/*
 * Sets off a pooled explosion and returns it to the pool when its life runs out. Blast keeps the
 * effect in fxList and its delayed return in tweenList. Clear kills the pending returns before
 * handing back what is still out, so no effect goes back twice.
 */
#include "modes/gun/Bomb.h"

#include "audio/PoolManager.h"

namespace propbox {

namespace {
const std::string kClearBomb = "Clear bomb ++++++++++++++++++++++++++++++++++++++";
}

void Bomb::Awake() {
    fxList.reserve(16);
    tweenList.reserve(16);
}

void Bomb::Fire() { Blast(kBlastLife); }

void Bomb::Blast(float life) {
    if (!PoolManager::HasInstance()) return;
    engine::SceneObject* point = objFire.Get();
    // Without a fire point the explosion appears at the weapon's own position.
    engine::Vector3 at = point ? point->GetTransform().Position() : GetTransform().Position();
    engine::Handle<engine::Transform> h =
        PoolManager::Instance()->SpawnObject(poolType, at, engine::Quaternion::Identity(), nullptr);
    engine::Transform* fx = h.Get();
    if (!fx) return;
    fx->GetSceneObject().SetActive(true);
    fxList.push_back(h);
    Track(tweenList, After(life, [this, fx] {
        DespawnFx(fx, false, false);
        Forget(fxList, fx);
    }));
}

void Bomb::Clear() {
    engine::Log::Write(engine::LogLevel::Debug, kClearBomb);
    Weapon::Clear();
    for (engine::TweenHandle& h : tweenList) h.Kill();
    tweenList.clear();
    ReleaseEffects();
}

void Bomb::ReleaseEffects() {
    for (auto& fx : fxList) DespawnFx(fx.Get(), false, false);
    fxList.clear();
}

}  // namespace propbox
