// GameOverUI.h — the four game-over popups of the minesweeper board: lose, win (showing the
// best time), new record (showing the time just played) and the congratulation for the
// first win of the last mode. All four are hidden when it is created and when it is disabled.
#pragma once

#include "engine/core/Engine.h"

namespace propbox {

class GameOverUI : public engine::Component {
public:
    engine::Handle<engine::SceneObject> losePopup, winPopup, newRecordPopup, congratPopup;   // authored

    void OnNewRecord();
    void OnWinLevel();
    void OnFirstWinLegendaryLevel();
    void OnLoseLevel();

    void Awake() override { HideAll(); }
    void OnDisable() override { HideAll(); }

private:
    void HideAll();
    void Show(engine::Handle<engine::SceneObject>& popup, bool fill);
};

}  // namespace propbox
