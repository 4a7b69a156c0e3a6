// MinesweeperUIManager.h — the screen controller of the minesweeper scene: switches between the
// mode list and a board, shows the game-over popups on the loss and win events, runs the
// countdown that offers hints, and shows the tutorial and get-hint popups.
#pragma once

#include <any>

#include "engine/core/Engine.h"

namespace propbox {

class ScreenMenu;
class GameOverUI;

class MinesweeperUIManager : public engine::Component {
public:
    static MinesweeperUIManager* Instance() { return instance_.Get(); }

    engine::Handle<engine::SceneObject> gridGO;          // authored
    engine::Handle<ScreenMenu> screenMenu;               // authored
    engine::Handle<engine::SceneObject> gameplayUIGO;    // authored: the in-game bar
    engine::Handle<engine::SceneObject> gameOverPopup;   // authored: holds a GameOverUI
    engine::Handle<engine::SceneObject> tutorialPopup;   // authored
    engine::Handle<engine::SceneObject> brokenScene;     // authored: the cracked screen
    engine::Handle<engine::SceneObject> getHintPopup;    // authored
    engine::Handle<engine::SceneObject> settingPopup;    // authored
    bool popupShowed = false;                            // a game-over popup is up
    float timeToShowGetHinPopup = 25;
    float loseDelay = 2;   // seconds from the loss to its popup

    // Starts a board of mode `index` from the mode list.
    void OnStartLevel(int index);
    // Closes the game-over popup behind the "close_popup_close" interstitial.
    void HideGameOverPopup();
    // Restarts the hint-offer countdown (none on a Tutorial board) / stops it.
    void ShowGetHintPopup();
    void CancelCount();
    // Shows or hides the get-hint popup; it is never shown on a Tutorial board.
    void ShowHintPopup(bool isShow);
    // Closes input and shows the tutorial popup.
    void OnShowTutorial();
    bool IsTutorialPopupShown() const { return tutorialPopup && tutorialPopup->ActiveSelf(); }
    bool IsCounting() const { return countdown_.IsRunning(); }
    // A popup is up over the board (settings, tutorial, hint, game over, the cracked screen).
    bool AnyPopupShown() const;

    void Awake() override { instance_ = this; }
    void Start() override;
    void OnDestroy() override;

private:
    void OnWinLevel(std::any);
    void OnLoseLevel(std::any);
    void OnFirstWinLastLevel(std::any);
    void OnNewRecord(std::any);
    GameOverUI* Popups() const;
    void ShowGameOver();
    engine::Routine WaitShowGetHintPopup(float seconds);
    engine::Routine WaitShowLosePopup(float seconds);
    static inline engine::Handle<MinesweeperUIManager> instance_;
    engine::RoutineHandle countdown_;
    engine::RoutineHandle losePopup_;
};

}  // namespace propbox
