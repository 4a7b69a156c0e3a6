// BottleShots.h — the projectiles of the bottle scene: each gun's own projectile, tagged
// "Bullet", with a small hit shape and a trace of its way, so that the bottles and walls of the
// field feel it (ShotSweep).
#pragma once

#include "engine/core/Prefab.h"

namespace propbox::BottleShots {

inline constexpr float kShotRadius = 0.06f;
inline constexpr const char* kTag = "Bullet";

// The bottle scene's version of `projectile` ("Bullet" gives "BulletBottle"), made once per
// process; nullptr for nullptr.
const engine::Prefab* For(const engine::Prefab* projectile);

}  // namespace propbox::BottleShots
