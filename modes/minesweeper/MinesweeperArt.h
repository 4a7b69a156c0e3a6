// MinesweeperArt.h — the minesweeper's pictures from assets/art/minesweeper: board tiles
// (one world unit each), icons, the pointing hand, the cracked screen and the effect shards.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Sprite.h"

namespace propbox {

struct MinesweeperArt {
    // art/minesweeper/NAME.svg at the given native size, cached; `pixelsPerUnit` sets its
    // world size for sprites and tiles.
    static engine::Sprite Get(const std::string& name, int width, int height, float pixelsPerUnit = 100);
    static engine::Sprite Tile(const std::string& name) { return Get(name, 128, 128, 128); }
    static engine::Sprite Icon(const std::string& name) { return Get("icon_" + name, 128, 128); }

    // The house colours.
    static engine::Color Background() { return engine::Color::Hex("#101218"); }
    static engine::Color Panel() { return engine::Color::Hex("#1C2029"); }
    static engine::Color Raised() { return engine::Color::Hex("#272C38"); }
    static engine::Color Line() { return engine::Color::Hex("#3A4150"); }
    static engine::Color Cyan() { return engine::Color::Hex("#35E0FF"); }
    static engine::Color Amber() { return engine::Color::Hex("#FFB020"); }
    static engine::Color Green() { return engine::Color::Hex("#3DDC84"); }
    static engine::Color Red() { return engine::Color::Hex("#FF4A4A"); }
    static engine::Color Text() { return engine::Color::Hex("#F2F4F8"); }
    static engine::Color SecondaryText() { return engine::Color::Hex("#A5ADBD"); }
};

}  // namespace propbox
