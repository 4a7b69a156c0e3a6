// BombBlast.h — the pooled burst of an explosion in the world: a ball of fire that swells
// white-hot and burns out through orange to smoky red, and its particle systems (fire, sparks,
// debris, smoke); it goes back to its pool once the fireball is out and the last particle died.
#pragma once

#include <vector>

#include "audio/PoolElement.h"
#include "core/TypeName.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class BombBlast : public PoolElement {
    PROPBOX_TYPE_NAME(BombBlast)
public:
    std::vector<engine::Handle<engine::ParticleSystem>> particles;   // authored
    engine::Handle<engine::SpriteRenderer> fireball;                 // authored
    float fireballFrom = 0.15f, fireballTo = 1.4f;   // its scale at the blast and at its widest
    float fireballGrow = 0.45f;                      // seconds to its widest
    float fireballLife = 1.0f;                       // seconds until it has burnt out

    void Play();   // every system from its start, the fireball from its first moment
    bool Playing() const { return playing_; }
    float Age() const { return age_; }

    void Update() override;
    double NextFrameNeeded() const override { return playing_ ? 0 : kNoFrameNeeded; }
    void OnSpawned() override { playing_ = false; }

private:
    void ShowFireball();
    bool playing_ = false;
    float age_ = 0;
};

}  // namespace propbox
