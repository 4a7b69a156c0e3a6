#include "engine/world/CameraFilterRain.h"

#include "engine/core/Random.h"

namespace engine {

void CameraFilterRain::Respawn(OverlayElement& e, Random& random, bool anywhere) {
    float speed = fallSpeed * random.Range(0.8f, 1.25f);
    e.velocity = {-slant * speed, -speed};
    e.size = {0.0025f, random.Range(0.03f, 0.07f)};
    e.alpha = random.Range(0.25f, 0.6f);
    // Enter across a band wider than the view so the slant leaves no empty corner.
    e.position = {random.Range(-0.1f, 1.1f + slant), anywhere ? random.Range(0.0f, 1.0f) : 1 + random.Range(0.0f, 0.2f)};
}

}  // namespace engine
