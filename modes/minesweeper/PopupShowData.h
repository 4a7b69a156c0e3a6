// PopupShowData.h — a game-over popup that shows the board's mine count and either the time
// just played or, for the win popup, the mode's best time.
#pragma once

#include "engine/ui/Text.h"
#include "modes/minesweeper/PopupInteract.h"

namespace propbox {

class PopupShowData : public PopupInteract {
public:
    float time = 0, bestTime = 0;
    int mines = 0;
    bool winPopup = false;   // authored: shows the best time instead of the time played
    int currentLevel = 0;
    engine::Handle<engine::Text> timeUI, mineUI;

    void ShowData();
};

}  // namespace propbox
