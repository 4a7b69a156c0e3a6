#include "modes/minesweeper/MinesweeperMode.h"

#include <array>
#include <stdexcept>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"

namespace propbox {

namespace {
constexpr std::array<const char*, 9> kModeNames = {"Tutorial", "Beginner", "VeryEasy", "Easy", "Medium",
                                                   "Hard", "VeryHard", "Nightmare", "Legendary"};

int RequireInt(const nlohmann::json& e, const char* field) {
    if (!e.contains(field)) throw std::runtime_error(std::string("missing \"") + field + "\"");
    const nlohmann::json& v = e.at(field);
    if (!v.is_number_integer()) throw std::runtime_error(std::string("\"") + field + "\" is not an integer");
    return v.get<int>();
}
}  // namespace

const char* ModeName(Mode mode) {
    const auto i = size_t(mode);
    return i < kModeNames.size() ? kModeNames[i] : "Unknown";
}

std::optional<Mode> ParseMode(std::string_view name) {
    for (size_t i = 0; i < kModeNames.size(); ++i)
        if (name == kModeNames[i]) return Mode(int32_t(i));
    return std::nullopt;
}

const ModeConfig* MinesweeperMode::GetItem(int i) const {
    if (i < 0 || i >= GetCount()) {
        engine::Log::Error("Minesweeper mode {0} is not in the catalogue ({1} modes)", i, GetCount());
        return nullptr;
    }
    return &minesweeperModes[size_t(i)];
}

MinesweeperMode MinesweeperMode::Load(const std::string& path) {
    auto doc = AssetFiles::ReadJson(path);
    if (!doc) return {};
    return FromJson(*doc, path);
}

MinesweeperMode MinesweeperMode::FromJson(const nlohmann::json& doc, const std::string& source) {
    MinesweeperMode asset;
    if (!doc.is_object() || !doc.contains("minesweeperModes") || !doc["minesweeperModes"].is_array()) {
        engine::Log::Error("{0}: expected an array \"minesweeperModes\"", source);
        return asset;
    }
    int index = 0;
    for (const nlohmann::json& e : doc["minesweeperModes"]) {
        try {
            if (!e.is_object()) throw std::runtime_error("not an object");
            ModeConfig c;
            if (!e.contains("mode") || !e["mode"].is_string()) throw std::runtime_error("missing \"mode\" name");
            auto mode = ParseMode(e["mode"].get<std::string>());
            if (!mode) throw std::runtime_error("unknown mode \"" + e["mode"].get<std::string>() + "\"");
            c.mode = *mode;
            c.size = RequireInt(e, "size");
            c.mines = RequireInt(e, "mines");
            c.maxNumberOfMines = RequireInt(e, "maxNumberOfMines");
            if (c.size < kMinSize || c.size > kMaxSize)
                throw std::runtime_error("size " + std::to_string(c.size) + " is outside " + std::to_string(kMinSize) +
                                         ".." + std::to_string(kMaxSize));
            // One cell must stay free for the first tap.
            if (c.mines < 0 || c.mines >= c.size * c.size)
                throw std::runtime_error("mines " + std::to_string(c.mines) + " do not fit a " + std::to_string(c.size) +
                                         "x" + std::to_string(c.size) + " board");
            if (c.maxNumberOfMines < 1 || c.maxNumberOfMines > kMaxCrowding)
                throw std::runtime_error("maxNumberOfMines " + std::to_string(c.maxNumberOfMines) + " is outside 1..5");
            if (e.contains("spriteBG") && e["spriteBG"].is_string()) {
                c.spriteBGName = e["spriteBG"].get<std::string>();
                c.spriteBG = AssetFiles::LoadSvgSprite(c.spriteBGName, 960, 220);
            } else {
                engine::Log::Warning("{0}: minesweeper mode {1} has no \"spriteBG\"", source, index);
            }
            if (int(asset.minesweeperModes.size()) != index || int(c.mode) != index)
                engine::Log::Warning("{0}: minesweeper mode {1} ({2}) is listed out of order", source, index,
                                     ModeName(c.mode));
            asset.minesweeperModes.push_back(std::move(c));
        } catch (const std::exception& ex) {
            engine::Log::Error("{0}: minesweeper mode entry {1} is skipped: {2}", source, index, ex.what());
        }
        ++index;
    }
    return asset;
}

}  // namespace propbox
