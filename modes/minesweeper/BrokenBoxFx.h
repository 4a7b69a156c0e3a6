// BrokenBoxFx.h — the short effect where a cell is uncovered: its picture swells and fades,
// then, its lifetime over, it goes back to the pool that spawned it (or is destroyed).
#pragma once

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class BrokenBoxFx : public engine::Component, public engine::PoolListener {
public:
    float duration = 0.35f;
    float growth = 0.5f;   // extra scale at the end
    float lifetime = 1.0f;   // seconds of game time it stays
    engine::Handle<engine::Pool> pool;   // the one it goes back to; none: it is destroyed

    void Start() override;
    void Update() override;
    void OnSpawnedByPool() override;   // the swell starts again
    double NextFrameNeeded() const override;

private:
    engine::Handle<engine::SpriteRenderer> sprite_;
    float age_ = 0;
};

}  // namespace propbox
