// BombBlast.h — the pooled burst of an explosion in the world: fire, sparks and smoke from
// its particle systems; it goes back to its pool once the last particle has died.
#pragma once

#include <vector>

#include "audio/PoolElement.h"
#include "core/TypeName.h"
#include "engine/world/ParticleSystem.h"

namespace propbox {

class BombBlast : public PoolElement {
    PROPBOX_TYPE_NAME(BombBlast)
public:
    std::vector<engine::Handle<engine::ParticleSystem>> particles;   // authored

    void Play();   // every system from its start
    bool Playing() const { return playing_; }

    void Update() override;
    double NextFrameNeeded() const override { return playing_ ? 0 : kNoFrameNeeded; }
    void OnSpawned() override { playing_ = false; }

private:
    bool playing_ = false;
};

}  // namespace propbox
