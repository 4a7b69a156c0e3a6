// MinesweeperTemplates.h — the minesweeper's authored templates: "ModeItem", one entry of the
// mode list, and "BrokenBoxFX", the short effect where a cell is uncovered.
#pragma once

#include "engine/core/Prefab.h"

namespace propbox {

struct MinesweeperTemplates {
    static const engine::Prefab& ModeItemTemplate();
    static const engine::Prefab& BrokenBoxFXTemplate();
};

}  // namespace propbox
