// MinesweeperMode.h — the minesweeper mode catalogue: per mode its board size, mine count and
// crowding limit, and the picture behind its entry in the mode list. The position in the list
// is the mode index used by best times and unlocks. Read from assets/catalogues/minesweeper.json.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GameAsset.h"
#include "engine/core/Sprite.h"

namespace propbox {

class CatalogueReader;

enum class Mode : int32_t {
    Tutorial = 0, Beginner = 1, VeryEasy = 2, Easy = 3, Medium = 4, Hard = 5, VeryHard = 6,
    Nightmare = 7, Legendary = 8,
};
const char* ModeName(Mode mode);                         // "VeryEasy"
std::optional<Mode> ParseMode(std::string_view name);    // exact enumerator names only

struct ModeConfig {
    Mode mode = Mode::Tutorial;
    int size = 0;               // the board is size × size
    int mines = 0;              // also the most hints one board allows
    int maxNumberOfMines = 0;   // crowding limit, 1 to 5
    engine::Sprite spriteBG;
    std::string spriteBGName;   // art name, for reports
};

class MinesweeperMode : public GameAsset {
    PROPBOX_TYPE_NAME(MinesweeperMode)
public:
    static constexpr int kMinSize = 2, kMaxSize = 64, kMaxCrowding = 5;

    std::vector<ModeConfig> minesweeperModes;

    int GetCount() const { return int(minesweeperModes.size()); }
    // Entry i, or nullptr (logged) outside the list.
    const ModeConfig* GetItem(int i) const;

    // Reads the catalogue file; a bad entry is reported with the file, its index and the key,
    // and skipped.
    static MinesweeperMode Load(const std::string& path);
    static MinesweeperMode FromJson(const nlohmann::json& doc, const std::string& source);

private:
    static MinesweeperMode Read(CatalogueReader& file);
};

}  // namespace propbox
