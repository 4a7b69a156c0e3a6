// MinesweeperArt.h — the minesweeper's pictures from assets/art/minesweeper: board tiles
// (one world unit each), icons, the pointing hand, the cracked screen and the effect shards.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"
#include "ui/Palette.h"

namespace propbox {

// The house colours come with the app palette (Background(), Panel(), Cyan(), ...).
struct MinesweeperArt : Palette {
    // art/minesweeper/NAME.svg at the given native size, cached; `pixelsPerUnit` sets its
    // world size for sprites and tiles.
    static engine::Sprite Get(const std::string& name, int width, int height, float pixelsPerUnit = 100);
    static engine::Sprite Tile(const std::string& name) { return Get(name, 128, 128, 128); }
    static engine::Sprite Icon(const std::string& name) { return Get("icon_" + name, 128, 128); }
};

}  // namespace propbox
