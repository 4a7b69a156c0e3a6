// MineGameManager.h — runs minesweeper games in the minesweeper scene: turns a catalogue entry
// into a board, restarts boards, and holds the input switch, the selected tool, the first-tap
// state, the game timer, the hint counts and the mode index of the current board.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "modes/minesweeper/MinesweeperMode.h"

namespace propbox {

class GridController;
class TutorialController;

struct GameLevelData {
    Mode mode = Mode::Tutorial;
    int width = 0, height = 0;
    int maxMinesArround = 0;
    int minesCount = 0;
};

class MineGameManager : public engine::Component {
    PROPBOX_TYPE_NAME(MineGameManager)
public:
    static MineGameManager* Instance() { return instance_.Get(); }

    GameLevelData levelData;
    int currentLevel = 0;
    bool gameOver = true;
    float timerValue = 0;
    float delayTimer = 0.2f;   // authored: input stays closed this long on a new board
    bool isFlagHandle = false;
    bool isUncover = true;
    bool canGetInput = false;
    bool firstClicked = false;
    int hint = 0;              // hints owned, as the counter shows
    int maxHint = 0;           // hints still usable on this board
    ModeConfig modeConfig;
    engine::Handle<TutorialController> tutorialManager;   // authored
    engine::Handle<GridController> gridController;        // authored

    // Builds the board of `currentLevel`; runs on OnGameLoad. A mode index outside the
    // catalogue is logged and builds nothing.
    void LoadLevelData(std::any);
    // Swaps the tools; runs on OnSwitch.
    void SwitchAbility(std::any);
    bool IsTutorialMode() const { return modeConfig.mode == Mode::Tutorial; }
    Mode CurrentMode() const { return modeConfig.mode; }
    void SetCurrentLevel(int level) { currentLevel = level; }
    // gameOver on, input off, hints from the record.
    void OnGameStart();
    // One timer step: the timer runs from the first dig while a game is on, input is open and
    // no ad covers the board.
    void TickTime(float dt);
    // Opens input unless the game is over.
    void OpenInput() { canGetInput = !gameOver; }

    void Awake() override;
    void Start() override;
    void Update() override { TickTime(engine::Time::DeltaTime()); }
    // While the clock runs, when its shown second next changes.
    double NextFrameNeeded() const override;
    void OnDestroy() override;

private:
    engine::Routine WaitToGetInput(float delay);
    static inline engine::Handle<MineGameManager> instance_;
    engine::RoutineHandle waitInput_;
};

}  // namespace propbox
