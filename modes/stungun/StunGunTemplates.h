// StunGunTemplates.h — the template of each stun gun, built from its look: the picture at
// rest and discharging, and under "fx" at each electrode a glow, two layers of arc bolts in the
// gun's own shape and a spray of sparks, and the lightning that strikes across the head and
// out past the electrodes. Named "StunGun_" + the look's key.
#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "modes/stungun/StunGunLook.h"

namespace propbox::StunGunTemplates {

// Draw order in the world, in front of what other modes leave there: the backdrop, the gun,
// then its glow, arcs and sparks.
inline constexpr int kOrderBackdrop = 50, kOrderGun = 60, kOrderGlow = 61, kOrderArcs = 62, kOrderSparks = 64;

std::string TemplateName(const StunGunLook& look);
// Registers the template of `look` once per process (a second call returns the first one).
const engine::Prefab& Register(const StunGunLook& look, engine::AudioClipPtr crackle);

}  // namespace propbox::StunGunTemplates
