/*
 * Turns the JSON catalogue into a list of board settings and converts mode names to enum values
 * and back. Load and FromJson differ only in where the document comes from; both hand a reader to
 * Read, which checks each entry and appends it. GetItem then serves entries by list position.
 */
#include "modes/minesweeper/MinesweeperMode.h"

#include <array>

#include "data/AssetFiles.h"
#include "data/CatalogueReader.h"
#include "engine/core/Log.h"

namespace propbox {

namespace {
// The order must match the enumerator values, since both conversions use the array position as the
// value.
constexpr std::array<const char*, 9> kModeNames = {"Tutorial", "Beginner", "VeryEasy", "Easy", "Medium",
                                                   "Hard", "VeryHard", "Nightmare", "Legendary"};

}  // namespace

const char* ModeName(Mode mode) {
    // A negative value wraps to a huge size_t, so the one bounds check rejects it too.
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
    CatalogueReader file = CatalogueReader::Open(path);
    return Read(file);
}

MinesweeperMode MinesweeperMode::FromJson(const nlohmann::json& doc, const std::string& source) {
    CatalogueReader file(doc, source);
    return Read(file);
}

MinesweeperMode MinesweeperMode::Read(CatalogueReader& file) {
    MinesweeperMode asset;
    file.Root().Each("minesweeperModes", "mode", [&](CatalogueEntry& e) {
        ModeConfig c;
        auto mode = ParseMode(e.Text("mode"));
        if (!mode) e.Fail("mode", "a mode name such as \"Beginner\"");
        c.mode = *mode;
        // Read before the mine count, whose upper limit depends on it: size 2 allows 0 to 3 mines.
        c.size = e.Number<int>("size", kMinSize, kMaxSize);
        // One cell must stay free for the first tap.
        c.mines = e.Number<int>("mines", 0, c.size * c.size - 1);
        c.maxNumberOfMines = e.Number<int>("maxNumberOfMines", 1, kMaxCrowding);
        c.spriteBGName = e.Text("spriteBG", std::string());
        if (c.spriteBGName.empty()) e.Warn("has no \"spriteBG\" picture");
        else c.spriteBG = AssetFiles::LoadSvgSprite(c.spriteBGName, 960, 220);
        // Only a warning; the entry is still added. After a skipped entry 2, entry 3 lands at
        // position 2 and is reported here.
        if (int(asset.minesweeperModes.size()) != e.Index() || int(c.mode) != e.Index())
            e.Warn(engine::Format("{0} is listed out of order", ModeName(c.mode)));
        asset.minesweeperModes.push_back(std::move(c));
    });
    file.Finish();
    return asset;
}

}  // namespace propbox
