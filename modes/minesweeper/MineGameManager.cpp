/*
 * Prepares each minesweeper board and keeps the state that the grid and the UI read. OnGameLoad
 * runs LoadLevelData, which copies the catalogue entry, resets the tools and the first-tap flag,
 * and posts OnGenerateBoard for GridController to build from. Input opens later, in
 * WaitToGetInput, and TickTime counts only after the first dig.
 */
#include "modes/minesweeper/MineGameManager.h"

#include <cmath>

#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/TutorialController.h"
#include "services/ModeServices.h"

namespace propbox {

void MineGameManager::Awake() { instance_ = this; }

void MineGameManager::Start() {
    if (TutorialController* t = tutorialManager.Get()) t->ShowTut(false);
    OnGameStart();
    ModeServices::Listen(EventID::OnSwitch, {this, &MineGameManager::SwitchAbility});
    ModeServices::Listen(EventID::OnGameLoad, {this, &MineGameManager::LoadLevelData});
}

void MineGameManager::OnDestroy() {
    ModeServices::Unlisten(EventID::OnSwitch, {this, &MineGameManager::SwitchAbility});
    ModeServices::Unlisten(EventID::OnGameLoad, {this, &MineGameManager::LoadLevelData});
    // Cleared only if it still points here, so a newer manager that has taken the slot keeps it.
    if (instance_.Get() == this) instance_.Reset();
}

void MineGameManager::OnGameStart() {
    gameOver = true;
    canGetInput = false;
    BestTimeData* record = ModeServices::Data<BestTimeData>();
    hint = record ? record->GetHintCount() : 0;
}

double MineGameManager::NextFrameNeeded() const {
    const float scale = GetSceneObject().GetEngine().GetTime().timeScale;
    if (gameOver || !canGetInput || firstClicked || ModeServices::AdOnScreen() || scale <= 0) return kNoFrameNeeded;
    // At 12.25 s this gives 12 + 1 - 12.25 = 0.75 s of game time; at a time scale of 0.5 that is
    // 1.5 real seconds. The check above also keeps a scale of 0 out of the division.
    const double toNextSecond = std::floor(double(timerValue)) + 1 - double(timerValue);
    return toNextSecond / double(scale);
}

void MineGameManager::TickTime(float dt) {
    // The clock starts with the first dig and stands still while a popup (input closed) or an
    // ad covers the board.
    if (!gameOver && canGetInput && !firstClicked && !ModeServices::AdOnScreen()) timerValue += dt;
}

void MineGameManager::LoadLevelData(std::any) {
    canGetInput = false;
    const MinesweeperMode* catalogue = ModeServices::Asset<MinesweeperMode>();
    const ModeConfig* entry = catalogue ? catalogue->GetItem(currentLevel) : nullptr;
    if (!entry) {
        engine::Log::Error("No minesweeper board for mode {0}", currentLevel);
        return;
    }
    modeConfig = *entry;
    levelData.mode = entry->mode;
    levelData.width = levelData.height = entry->size;
    levelData.minesCount = entry->mines;
    levelData.maxMinesArround = entry->maxNumberOfMines;
    // True means the first dig is still to come: the clock waits for it, and
    // GridController::Reveal clears it.
    firstClicked = true;
    maxHint = entry->mines;
    isFlagHandle = false;
    isUncover = true;
    // Posted once levelData is complete, because GridController::Newgame copies it from here.
    ModeServices::Post(EventID::OnGenerateBoard);
    timerValue = 0;
    waitInput_ = StartRoutine(WaitToGetInput(delayTimer));
    if (ModeServices::GetPref("show_tut") == 1)
        if (TutorialController* t = tutorialManager.Get()) t->ShowTut(IsTutorialMode());
}

engine::Routine MineGameManager::WaitToGetInput(float delay) {
    co_await engine::WaitSeconds(delay);
    if (ModeServices::GetPref("first_section") != 0) {
        canGetInput = true;
        gameOver = false;
        co_return;
    }
    // Stored before the popup check, so later boards take the branch above and open input after
    // the delay alone.
    ModeServices::SetPref("first_section", 1);
    // The very first board waits for its tutorial popup; a first board without one plays.
    MinesweeperUIManager* ui = MinesweeperUIManager::Instance();
    if (!(ui && ui->IsTutorialPopupShown())) {
        canGetInput = true;
        gameOver = false;
    }
}

void MineGameManager::SwitchAbility(std::any) {
    // LoadLevelData sets the two flags to opposite values and both flip together here, so one tool
    // stays selected.
    isFlagHandle = !isFlagHandle;
    isUncover = !isUncover;
    ModeServices::Post(EventID::Tutorial, isFlagHandle ? 1 : 3);
}

}  // namespace propbox
