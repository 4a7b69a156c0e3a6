// PoolElement.h — base of pooled objects that return themselves: AutoDespawn goes back after
// a fixed life on real time; ColoredParticleSystem recolours its particle systems.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Pool.h"

namespace engine { class ParticleSystem; }

namespace propbox {

class PoolElement : public engine::Component, public engine::PoolListener {
public:
    engine::Handle<engine::Pool> pool;   // empty when not spawned through a pool

    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
    virtual void SetPosition(engine::Vector3 p) { GetTransform().SetPosition(p); }
    virtual void SetRotation(engine::Quaternion r) { GetTransform().SetRotation(r); }
    virtual void SetScale(engine::Vector3 s) { GetTransform().SetLocalScale(s); }
    virtual void SetEulerAngles(engine::Vector3 e) { GetTransform().SetEulerAngles(e); }

    void AssignSelf(engine::Pool* p) { pool = p; }
    void DespawnSelf();
    // After `delay` seconds of real time (a delayed call of the tween engine), else at once.
    void DespawnSelf(float delay);

    void OnSpawnedByPool() final { OnSpawned(); }
    void OnDespawnedByPool() final { OnDespawned(); }
};

class AutoDespawn : public PoolElement {
public:
    float timeLife = 0.2f;
    void OnEnable() override { DespawnSelf(timeLife); }
};

class ColoredParticleSystem : public PoolElement {
public:
    std::vector<engine::Handle<engine::ParticleSystem>> splash_PSList;
    void SetColor(engine::Color c);
};

}  // namespace propbox
