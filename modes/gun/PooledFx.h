// PooledFx.h — a shot effect (smoke puff, explosion, flame burst, shotgun blast) that plays
// from its start every time its object is shown: its particle systems restart and its flash
// sprites pop to full strength and fade out.
#pragma once

#include <vector>

#include "audio/PoolElement.h"
#include "core/TypeName.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/SpriteRenderer.h"

namespace propbox {

class PooledFx : public PoolElement {
    PROPBOX_TYPE_NAME(PooledFx)
public:
    float flashTime = 0.25f;            // seconds the flash sprites take to fade
    float flashGrowth = 1.6f;           // the flash sprites' scale at the end of the fade

    void Awake() override;
    void OnEnable() override;

private:
    std::vector<engine::Handle<engine::ParticleSystem>> systems_;
    struct Flash {
        engine::Handle<engine::SpriteRenderer> sprite;
        engine::Vector3 scale;
    };
    std::vector<Flash> flashes_;
};

}  // namespace propbox
