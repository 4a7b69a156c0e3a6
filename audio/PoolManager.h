// PoolManager.h — the app's front to two pools: one whose objects belong to the scene and one
// whose objects survive scene loads. Spawns by template or by pool type and records the pool
// in each instance's PoolElement.
#pragma once

#include "audio/PoolType.h"
#include "core/MonoSingleton.h"
#include "engine/core/Pool.h"

namespace propbox {

class PoolElement;

class PoolManager : public MonoSingleton<PoolManager> {
    PROPBOX_TYPE_NAME(PoolManager)
public:
    PoolAsset* poolAsset = nullptr;                 // authored
    engine::Handle<engine::Pool> poolDestroy;       // authored: the scene pool
    engine::Handle<engine::Pool> poolDontDestroy;   // authored: the persistent pool

    void Initiate() override;

    engine::Handle<engine::Transform> SpawnObject(const engine::Prefab* prefab);
    engine::Handle<engine::Transform> SpawnObject(const engine::Prefab* prefab, engine::Vector3 position,
                                                  engine::Quaternion rotation);
    engine::Handle<engine::Transform> SpawnObject(const engine::Prefab* prefab, engine::Vector3 position,
                                                  engine::Quaternion rotation, engine::Transform* parent);
    engine::Handle<engine::Transform> SpawnDontDestroy(const engine::Prefab* prefab);
    engine::Handle<engine::Transform> SpawnObject(PoolType type);
    engine::Handle<engine::Transform> SpawnObject(PoolType type, engine::Vector3 position,
                                                  engine::Quaternion rotation, engine::Transform* parent);
    PoolElement* SpawnElement(PoolType type);
    PoolElement* SpawnElement(PoolType type, engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* parent);

    engine::Transform* AssignPool(engine::Transform* clone, engine::Pool* pool);
    void DespawnObject(engine::Transform* clone);
    void DeSpawnAll();

private:
    engine::Handle<engine::Transform> Spawn(engine::Pool* pool, const engine::Prefab* prefab,
                                            std::optional<engine::Vector3> position,
                                            std::optional<engine::Quaternion> rotation, engine::Transform* parent);
    const engine::Prefab* TemplateOf(PoolType type) const;
};

}  // namespace propbox
