/*
 * Gives each bank a random size, speed and phase, and derives its alpha from the phase, which
 * swings between 0.1 and 0.3.
 */
#include "engine/world/CameraFilterFogSmoke.h"

#include <cmath>

#include "engine/core/Random.h"

namespace engine {

void CameraFilterFogSmoke::Respawn(OverlayElement& e, Random& random, bool anywhere) {
    float h = random.Range(0.25f, 0.5f);
    e.size = {h * random.Range(1.6f, 2.4f), h};
    e.velocity = {drift * random.Range(0.6f, 1.4f), random.Range(-0.004f, 0.004f)};
    e.phase = random.Range(0.0f, 10.0f);
    float y = random.Range(0.0f, 1.0f);
    if (anywhere) {
        e.position = {random.Range(0.0f, 1.0f), y};
    } else {
        // Re-enter from the side the drift comes from, just outside the view.
        float halfWidth = e.size.x * 0.5f * 16.0f / 9.0f;
        e.position = {drift >= 0 ? -halfWidth : 1 + halfWidth, y};
    }
    // Simulate calls Step before Respawn, so alpha must be set here to match the new phase at
    // once.
    Step(e, 0);
}

void CameraFilterFogSmoke::Step(OverlayElement& e, float) {
    e.alpha = 0.2f + 0.1f * std::sin(e.phase * 0.5f);
}

}  // namespace engine
