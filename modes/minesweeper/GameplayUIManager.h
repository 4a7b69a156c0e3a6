// GameplayUIManager.h — the in-game bar of a minesweeper board: mines counter, timer, the
// uncover and flag tool buttons (the selected tool's button cannot be pressed), back to the
// mode list and replay, and the input switches that the popups' buttons use.
#pragma once

#include <any>

#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace propbox {

class ScreenMenu;

class GameplayUIManager : public engine::Component {
public:
    engine::Handle<engine::Text> mines, timerText;
    engine::Handle<engine::SceneObject> screenGameOver;
    engine::Handle<ScreenMenu> screenMenu;
    engine::Handle<engine::Button> uncoverBtn, flagBtn, backBtn, replayBtn;
    engine::Handle<engine::SceneObject> GameplayUI, menuUi;
    engine::AudioClipPtr hintClip;   // played when going back
    float timerValue = 0;
    int minesCount = 0;

    void SwitchAbility();
    void BackBtn();
    void ReplayBtn();
    // Closes the tutorial popup: the overlay runs on a Tutorial board, input opens unless
    // the game is over, and the popup is not shown again.
    void CloseTutotialPopup();
    void ForceToGetInput();
    void ForceToCantGetInput();

    void Start() override;
    void Update() override;
    double NextFrameNeeded() const override { return kNoFrameNeeded; }   // shows what others change
    void OnDestroy() override;

private:
    void OnFlagged(std::any);
    void OnUnflagged(std::any);
    void OnWinLevel(std::any);
    void OnGenerateBoard(std::any);
    void RefreshTools();
    void WriteMines();
};

}  // namespace propbox
