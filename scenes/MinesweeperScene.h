// MinesweeperScene.h — the minesweeper scene "Mode2": the mode list, the board on a tilemap,
// the in-game bar, the popups and the loss effect, with its own data store and event system.
#pragma once

namespace engine { class Scene; }
namespace propbox { class MinesweeperMode; }

namespace scenes {

inline constexpr const char* kMinesweeperScene = "Mode2";
inline constexpr int kMinesweeperBuildIndex = 3;
void BuildMinesweeperScene(engine::Scene& scene);
// The mode catalogue, read once per process.
propbox::MinesweeperMode& MinesweeperModes();

}  // namespace scenes
