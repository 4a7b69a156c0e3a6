// ScreenMenu.h — the minesweeper mode list: one entry per catalogue mode with its name, best
// time, size and mines; the mode-selection bar shows while the list is enabled.
#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "modes/minesweeper/MinesweeperMode.h"

namespace propbox {

class ModeItem;
class UiSelectMode;

class ScreenMenu : public engine::Component {
public:
    const engine::Prefab* modePrefab = nullptr;          // authored: a ModeItem template
    engine::Handle<engine::Transform> content;           // authored: parent of the entries
    std::vector<ModeConfig> modeConfigs;                 // the catalogue list, taken at Setup
    engine::Handle<UiSelectMode> tabBar;            // authored: the mode-selection bar

    // Activates the list and fills it from the catalogue; running it again refreshes the
    // entries it made instead of adding more.
    void Setup();
    const std::vector<engine::Handle<ModeItem>>& Items() const { return items_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<ModeItem>> items_;
};

}  // namespace propbox
