// Pool.h — templates spawned and despawned without creating or destroying scene objects.
// A pool keeps the despawned instances of each template and hands the oldest one out again;
// once warm, spawning and despawning allocate nothing. A pool on a scene object of the scene
// goes with the scene; one on a kept object survives loads.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine {

// Components that want to know when their object is handed out or taken back.
class PoolListener {
public:
    virtual ~PoolListener() = default;
    virtual void OnSpawnedByPool() {}
    virtual void OnDespawnedByPool() {}
};

class Pool : public Component {
public:
    ~Pool() override;
    // Spawns an instance of `prefab` under `parent` (the pool's own transform when empty),
    // at the given world placement or, without one, where the template puts it. Logs and
    // returns empty for an empty template.
    Handle<Transform> Spawn(const Prefab* prefab, std::optional<Vector3> position = std::nullopt,
                            std::optional<Quaternion> rotation = std::nullopt, Transform* parent = nullptr);
    // Deactivates the instance and keeps it under the pool; false when this pool did not
    // spawn it (or it is already despawned).
    bool Despawn(Transform& instance);
    bool IsSpawned(const Transform& instance) const;
    void DespawnAll();
    size_t SpawnedCount() const { return spawned_.size(); }
    size_t FreeCount(const Prefab* prefab) const;
    // Creates `count` despawned instances ahead of time, woken (their Awake and OnEnable run
    // once) so that their first spawn allocates nothing. Asked while a scene is being built, it
    // happens when the pool itself wakes.
    void Preload(const Prefab* prefab, int count);

    void Awake() override;

private:
    struct Bucket {
        std::vector<Handle<SceneObject>> free;
        size_t head = 0;   // oldest free entry
    };
    SceneObject* TakeFree(const Prefab* prefab);
    void Park(SceneObject& o);
    std::unordered_map<const Prefab*, Bucket> buckets_;
    std::vector<Handle<SceneObject>> spawned_;
    bool awake_ = false;
    std::vector<std::pair<const Prefab*, int>> preloads_;   // asked before the pool woke
};

}  // namespace engine
