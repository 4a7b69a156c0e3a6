// TimeBombScene.h — the time bomb scene "Mode1": the paged bomb list with the scene tab bar,
// the bomb detail screen, the cracked-glass popup, over the scaffold every scene starts with.
#pragma once

#include "core/ModeModule.h"

namespace propbox {

inline constexpr const char* kTimeBombScene = "Mode1";
inline constexpr int kTimeBombBuildIndex = 2;
void BuildTimeBombScene(SceneContext& ctx);

}  // namespace propbox
