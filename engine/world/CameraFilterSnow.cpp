#include "engine/world/CameraFilterSnow.h"

#include <cmath>

#include "engine/core/Random.h"

namespace engine {

void CameraFilterSnow::Respawn(OverlayElement& e, Random& random, bool anywhere) {
    float d = random.Range(0.006f, 0.018f);
    e.size = {d, d};
    // Bigger flakes are nearer, so they fall faster and show brighter.
    e.velocity = {wind, -fallSpeed * (0.5f + d / 0.018f)};
    e.alpha = 0.4f + 0.5f * d / 0.018f;
    e.phase = random.Range(0.0f, 10.0f);
    e.position = {random.Range(-0.05f, 1.05f), anywhere ? random.Range(0.0f, 1.0f) : 1 + d};
}

void CameraFilterSnow::Step(OverlayElement& e, float) {
    e.velocity.x = wind + 0.04f * std::sin(e.phase * 1.3f);
}

}  // namespace engine
