// StunGunArt.h — the pictures of the stun gun mode, drawn as SVG from parameters: every gun
// upright from its look, at rest and discharging (glowing electrodes, lit indicator); the arc
// bolts in each shape with their halo, the branching lightning of a discharge, the glow behind
// them, the backdrop, and the icons of the mode's screens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "modes/stungun/StunGunLook.h"

namespace propbox::StunGunArt {

inline constexpr float kPixelsPerUnit = 240;   // gun pictures in the world

std::string GunSvg(const StunGunLook& look, bool on);
// The gun picture, made once per key and state.
engine::Sprite Picture(const StunGunLook& look, bool on);
// Where the arcs of a gun play, in picture pixels (y down): one point, or one per electrode pair.
std::vector<engine::Vector2> ArcPoints(const StunGunLook& look);

std::string ArcSvg(ArcShape shape, int variant);
engine::Sprite Arc(ArcShape shape, int variant);   // a white bolt with its halo; variants differ

// A branching bolt of lightning across the picture from its left middle to its right middle:
// the halo (wide soft strokes) or the white-hot core of variant `variant` (kLightningVariants
// of them, each forking its own way). White, so a tint gives it its colour.
inline constexpr int kLightningVariants = 8;
inline constexpr int kLightningW = 512, kLightningH = 192, kLightningMargin = 16;
std::string LightningSvg(int variant, bool core);
engine::Sprite Lightning(int variant, bool core);
engine::Sprite Glow();                              // a soft white disc fading out
engine::Sprite Backdrop();                          // 1080×1920, dim, symmetric round its middle

// back, settings, stun_settings, arrow, palette, sound, haptic, flash, bolt, ad, hand,
// recharge; an unknown name gives empty.
engine::Sprite Icon(std::string_view name);

}  // namespace propbox::StunGunArt
