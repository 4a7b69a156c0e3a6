/*
 * Spawns objects from prefabs through one of two pools and sends them back. Each spawn, by prefab
 * or by pool type, ends in the private Spawn, which takes a clone from the pool and records that
 * pool in the clone's PoolElement. That record decides the way back: an element with a pool goes
 * through the manager's DespawnObject, and one without is destroyed. Failed lookups and spawns are
 * logged and come back as empty handles or null, so callers must check the result.
 */
#include "audio/PoolManager.h"

#include "audio/PoolElement.h"
#include "core/FrameWorkUtility.h"
#include "engine/world/WorldTweens.h"

namespace propbox {

const char* PoolTypeName(PoolType t) {
    switch (t) {
        case PoolType::Piece: return "Piece";
        case PoolType::Block: return "Block";
        case PoolType::MoneyBlock: return "MoneyBlock";
        case PoolType::GoldCollect: return "GoldCollect";
        case PoolType::SmokeFx: return "SmokeFx";
        case PoolType::Explosion_2: return "Explosion_2";
        case PoolType::Explosion_6: return "Explosion_6";
    }
    return "Unknown";
}

// The search stops at the first entry of the type even when its prefab is null, so a later
// duplicate is not tried and nothing is logged here.
const engine::Prefab* PoolAsset::GetPoolElement(PoolType type) const {
    for (const PoolData& d : poolDataList)
        if (d.poolType == type) return d.prefab;
    engine::Log::Error("Missing Prefab of {0}!!!", PoolTypeName(type));
    return nullptr;
}

void PoolManager::Initiate() {
    MonoSingleton<PoolManager>::Initiate();
    KeepAndRetireEarlierCopies();
}

engine::Handle<engine::Transform> PoolManager::Spawn(engine::Pool* pool, const engine::Prefab* prefab,
                                                     std::optional<engine::Vector3> position,
                                                     std::optional<engine::Quaternion> rotation,
                                                     engine::Transform* parent) {
    // The prefab is checked before the pool because the missing-pool message reads prefab->name.
    if (!prefab) {
        engine::Log::Error("[error]Cant spawn, Missing prefab");
        return {};
    }
    if (!pool) {
        engine::Log::Error("[error]Cant spawn {0}, missing pool", prefab->name);
        return {};
    }
    engine::Handle<engine::Transform> t = pool->Spawn(prefab, position, rotation, parent);
    // The pool is recorded only once pool->Spawn has returned, so code that runs inside that call
    // still sees the element's earlier value.
    if (t) AssignPool(t.Get(), pool);
    return t;
}

engine::Handle<engine::Transform> PoolManager::SpawnObject(const engine::Prefab* prefab) {
    return Spawn(poolDestroy.Get(), prefab, std::nullopt, std::nullopt, nullptr);
}
engine::Handle<engine::Transform> PoolManager::SpawnObject(const engine::Prefab* prefab, engine::Vector3 p,
                                                           engine::Quaternion r) {
    return Spawn(poolDestroy.Get(), prefab, p, r, nullptr);
}
engine::Handle<engine::Transform> PoolManager::SpawnObject(const engine::Prefab* prefab, engine::Vector3 p,
                                                           engine::Quaternion r, engine::Transform* parent) {
    return Spawn(poolDestroy.Get(), prefab, p, r, parent);
}
engine::Handle<engine::Transform> PoolManager::SpawnDontDestroy(const engine::Prefab* prefab) {
    return Spawn(poolDontDestroy.Get(), prefab, std::nullopt, std::nullopt, nullptr);
}

// A missing asset logs the same message as a type with no entry in it.
const engine::Prefab* PoolManager::TemplateOf(PoolType type) const {
    if (!poolAsset) {
        engine::Log::Error("Missing Prefab of {0}!!!", PoolTypeName(type));
        return nullptr;
    }
    return poolAsset->GetPoolElement(type);
}

engine::Handle<engine::Transform> PoolManager::SpawnObject(PoolType type) {
    const engine::Prefab* p = TemplateOf(type);
    // Stopping on null here keeps Spawn from logging a second error for the same failed lookup.
    return p ? SpawnObject(p) : engine::Handle<engine::Transform>();
}
engine::Handle<engine::Transform> PoolManager::SpawnObject(PoolType type, engine::Vector3 pos, engine::Quaternion rot,
                                                           engine::Transform* parent) {
    const engine::Prefab* p = TemplateOf(type);
    return p ? SpawnObject(p, pos, rot, parent) : engine::Handle<engine::Transform>();
}
// Null has two meanings: nothing was spawned, or the clone has no PoolElement, in which case it is
// already in the scene.
PoolElement* PoolManager::SpawnElement(PoolType type) {
    auto t = SpawnObject(type);
    return t ? t->GetSceneObject().GetComponent<PoolElement>() : nullptr;
}
PoolElement* PoolManager::SpawnElement(PoolType type, engine::Vector3 pos, engine::Quaternion rot,
                                       engine::Transform* parent) {
    auto t = SpawnObject(type, pos, rot, parent);
    return t ? t->GetSceneObject().GetComponent<PoolElement>() : nullptr;
}

engine::Transform* PoolManager::AssignPool(engine::Transform* clone, engine::Pool* pool) {
    if (clone)
        if (auto* e = clone->GetSceneObject().GetComponent<PoolElement>()) e->AssignSelf(pool);
    return clone;
}

void PoolManager::DespawnObject(engine::Transform* clone) {
    if (!clone) return;
    engine::Pool* scenePool = poolDestroy.Get();
    // Only the scene pool is asked; an object it does not report as spawned is switched off where
    // it stands.
    if (scenePool && scenePool->IsSpawned(*clone)) {
        scenePool->Despawn(*clone);   // also parents it under the pool
        return;
    }
    clone->GetSceneObject().SetActive(false);
}

// Objects from poolDontDestroy are left alone.
void PoolManager::DeSpawnAll() {
    if (engine::Pool* p = poolDestroy.Get()) p->DespawnAll();
}

// ---- PoolElement ----------------------------------------------------------------------------

void PoolElement::DespawnSelf() {
    try {
        if (pool) {
            // With a pool recorded but no manager instance, the object stays as it is.
            if (auto* pm = PoolManager::Instance()) pm->DespawnObject(&GetTransform());
        } else {
            engine::Destroy(GetSceneObject());
        }
    } catch (const std::exception& e) {
        FrameWorkUtility::Log(e);
    }
}

void PoolElement::DespawnSelf(float delay) {
    if (delay > 0) {
        // The delayed call holds a handle instead of a raw this, and does nothing if the handle
        // has gone empty by the time it fires.
        engine::Handle<PoolElement> self(this);
        engine::Tweens::DelayedCall(*this, delay, [self] {
            if (PoolElement* e = self.Get()) e->DespawnSelf();
        });
    } else {
        DespawnSelf();
    }
}

}  // namespace propbox
