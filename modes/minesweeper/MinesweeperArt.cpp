/*
 * Loads minesweeper SVG art as sprites and keeps each one for the rest of the program, keyed by
 * name, size and scale.
 */
#include "modes/minesweeper/MinesweeperArt.h"

#include <map>

#include "data/AssetFiles.h"

namespace propbox {

engine::Sprite MinesweeperArt::Get(const std::string& name, int width, int height, float pixelsPerUnit) {
    static std::map<std::string, engine::Sprite> cache;
    const std::string key = name + "@" + std::to_string(width) + "x" + std::to_string(height) + "/" +
                            std::to_string(int(pixelsPerUnit));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // An unreadable file becomes an empty text, and the resulting sprite is cached too, so the
    // file is not tried again.
    auto text = AssetFiles::ReadText(AssetFiles::Path("art/minesweeper/" + name + ".svg"));
    engine::Sprite s = engine::MakeSvgSprite("minesweeper/" + name, text.value_or(std::string()), width, height,
                                             pixelsPerUnit);
    cache[key] = s;
    return s;
}

}  // namespace propbox
