// GunTemplates.h — the authored templates of the gun simulator: one weapon template per gun
// look ("Gun_AK_47", "Bomb_GRENADE_F_1", ...), the projectiles, and the pooled shot effects
// (smoke puff, two explosions, the flame burst).
#pragma once

#include <string>

#include "audio/PoolType.h"
#include "engine/core/Prefab.h"
#include "modes/gun/GunLooks.h"

namespace propbox::GunTemplates {

// Registers every template once per process; later calls do nothing.
void RegisterAll();
// "Gun_AK_47": the class the look's weapon carries, then the look's key.
std::string WeaponTemplateName(const WeaponLook& look);
// The pooled effect of a pool type (SmokeFx, Explosion_2, Explosion_6), or nullptr.
const engine::Prefab* Effect(PoolType type);
const engine::Prefab* FlameBurst();

}  // namespace propbox::GunTemplates
