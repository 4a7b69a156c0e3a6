// MinesweeperScene.h — the minesweeper scene "Mode2": the mode list, the board on a tilemap,
// the in-game bar, the popups and the loss effect, over the scaffold every scene starts with.
#pragma once

#include "core/ModeModule.h"

namespace propbox {

class MinesweeperMode;

inline constexpr const char* kMinesweeperScene = "Mode2";
inline constexpr int kMinesweeperBuildIndex = 3;
void BuildMinesweeperScene(SceneContext& ctx);
// The mode catalogue, read once per process.
MinesweeperMode& MinesweeperModes();

}  // namespace propbox
