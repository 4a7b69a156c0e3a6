/*
 * Recolours particle systems through their startColor, skipping handles that yield no object.
 */
#include "audio/PoolElement.h"

#include "engine/world/ParticleSystem.h"

namespace propbox {

void ColoredParticleSystem::SetColor(engine::Color c) {
    for (auto& h : splash_PSList)
        if (engine::ParticleSystem* ps = h.Get()) ps->startColor = c;
}

}  // namespace propbox
