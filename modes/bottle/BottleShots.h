// BottleShots.h — the projectiles of the bottle scene: each gun's own projectile, tagged
// "Bullet", with a small hit shape and a trace of its way, so that the bottles and walls of the
// field feel it (ShotSweep).
#pragma once

#include "engine/core/Prefab.h"

namespace propbox::BottleShots {

inline constexpr float kShotRadius = 0.06f;
// The line of fire: every shot of the field flies straight up along this world x, the field's
// middle, whatever the gun; the game's gun is placed so that its muzzle is on it.
inline constexpr float kLineOfFireX = 0;
// The height where the line of fire begins, just above every gun's muzzle: a target must cross
// the line above it (and below the field's top) for a shot to reach it.
inline constexpr float kLineOfFireFoot = -1.95f;
inline constexpr const char* kTag = "Bullet";

// The bottle scene's version of `projectile` ("Bullet" gives "BulletBottle"), made once per
// process; nullptr for nullptr.
const engine::Prefab* For(const engine::Prefab* projectile);

}  // namespace propbox::BottleShots
