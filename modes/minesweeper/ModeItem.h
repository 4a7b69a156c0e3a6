// ModeItem.h — one entry of the minesweeper mode list: the mode's name, best time, size and
// mines over its picture; pressable only once the mode is unlocked.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/minesweeper/MinesweeperMode.h"

namespace propbox {

class ModeItem : public engine::Component {
public:
    engine::Handle<engine::Text> tmpModeName, tmpBestScore, tmpSizeAndMines;
    engine::Handle<engine::Image> imgBg;
    engine::Handle<engine::Button> btnMode;
    engine::Handle<engine::SceneObject> lockIcon;   // authored: shown while locked
    ModeConfig modeConfig;
    int index = 0;

    void Setup(int index, const ModeConfig& config);
    // Starts the mode (index 0 at once, others behind the "level_select" interstitial).
    void OnHandleClick();

    void Awake() override;
};

}  // namespace propbox
