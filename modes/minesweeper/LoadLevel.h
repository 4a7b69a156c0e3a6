// LoadLevel.h — starts a minesweeper board by mode index, or loads a scene by name (counting
// the returns to "MainMenu" for the rating prompt).
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace propbox {

class LoadLevel : public engine::Component {
public:
    void LoadGrid(int index);
    // A scene that is not registered is logged and nothing is loaded.
    void LoadModeByName(const std::string& sceneName);
};

}  // namespace propbox
