// BottleScene.h — the bottle shooter's scene "Gunbottle": the home with its gun carousel and
// display gun, the game screen over the field with its level manager, the gun player firing up
// from the foot of the field, and the popups, over the scaffold every scene starts with.
#pragma once

#include "core/ModeModule.h"

namespace propbox {

class BottleGunLevelAsset;

inline constexpr const char* kBottleScene = "Gunbottle";
inline constexpr int kBottleBuildIndex = 4;
void BuildBottleScene(SceneContext& ctx);
// The level list, read once per process.
BottleGunLevelAsset& BottleLevels();

}  // namespace propbox
