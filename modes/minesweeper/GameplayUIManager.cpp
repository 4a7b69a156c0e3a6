/*
 * Runs the in-game bar from two sources: events drive the mines counter and the tool buttons,
 * while Update copies the clock and locks back and replay. The buttons act through the two
 * managers and posted events. Back and replay do their work in callbacks passed to ShowAdUnit.
 */
#include "modes/minesweeper/GameplayUIManager.h"

#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "modes/minesweeper/ScreenMenu.h"
#include "modes/minesweeper/TutorialController.h"
#include "services/ModeServices.h"

namespace propbox {

void GameplayUIManager::Start() {
    ModeServices::Listen(EventID::OnFlagged, {this, &GameplayUIManager::OnFlagged});
    ModeServices::Listen(EventID::OnUnflagged, {this, &GameplayUIManager::OnUnflagged});
    ModeServices::Listen(EventID::OnWinLevel, {this, &GameplayUIManager::OnWinLevel});
    ModeServices::Listen(EventID::OnGenerateBoard, {this, &GameplayUIManager::OnGenerateBoard});
    // Both buttons run the same toggle. That works as a selection because RefreshTools disables
    // the button of the tool in use, leaving just the other one to press.
    if (uncoverBtn) uncoverBtn->onClick.AddListener([this] { SwitchAbility(); });
    if (flagBtn) flagBtn->onClick.AddListener([this] { SwitchAbility(); });
    if (backBtn) backBtn->onClick.AddListener([this] { BackBtn(); });
    if (replayBtn) replayBtn->onClick.AddListener([this] { ReplayBtn(); });
}

void GameplayUIManager::OnDestroy() {
    // These must mirror the registrations in Start, since each one holds a raw pointer to this
    // object; one left behind would outlive it.
    ModeServices::Unlisten(EventID::OnFlagged, {this, &GameplayUIManager::OnFlagged});
    ModeServices::Unlisten(EventID::OnUnflagged, {this, &GameplayUIManager::OnUnflagged});
    ModeServices::Unlisten(EventID::OnWinLevel, {this, &GameplayUIManager::OnWinLevel});
    ModeServices::Unlisten(EventID::OnGenerateBoard, {this, &GameplayUIManager::OnGenerateBoard});
}

void GameplayUIManager::WriteMines() {
    if (mines) mines->text = std::to_string(minesCount);
}

void GameplayUIManager::OnFlagged(std::any) {
    // The count is not clamped here: with 10 mines, an eleventh flag event writes -1.
    --minesCount;
    WriteMines();
}

void GameplayUIManager::OnUnflagged(std::any) {
    ++minesCount;
    WriteMines();
}

void GameplayUIManager::OnWinLevel(std::any) {
    if (screenGameOver) screenGameOver->SetActive(true);
}

void GameplayUIManager::RefreshTools() {
    const MineGameManager* gm = MineGameManager::Instance();
    if (!gm) return;
    if (uncoverBtn) uncoverBtn->interactable = !gm->isUncover;
    if (flagBtn) flagBtn->interactable = !gm->isFlagHandle;
}

void GameplayUIManager::OnGenerateBoard(std::any) {
    RefreshTools();
    const MineGameManager* gm = MineGameManager::Instance();
    // Starting again from the level's count discards whatever the flags on the previous board had
    // subtracted.
    minesCount = gm ? gm->levelData.minesCount : 0;
    WriteMines();
}

void GameplayUIManager::SwitchAbility() {
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::Post(EventID::OnSwitch);
    // Comes after the post because it reads the tool flags that the switch is meant to change.
    RefreshTools();
}

void GameplayUIManager::Update() {
    const MinesweeperUIManager* ui = MinesweeperUIManager::Instance();
    const MineGameManager* gm = MineGameManager::Instance();
    const GridController* grid = gm ? gm->gridController.Get() : nullptr;
    // Nor while a finished board waits to announce its end, so no popup lands on another page.
    const bool blocked = (ui && ui->popupShowed) || (grid && grid->IsEndPending());
    if (backBtn) backBtn->interactable = !blocked;
    if (replayBtn) replayBtn->interactable = !blocked;
    // Without a game manager the last time copied stays on display.
    if (gm) timerValue = gm->timerValue;
    if (timerText) timerText->text = MinesweeperRules::FormatClock(timerValue);
}

void GameplayUIManager::BackBtn() {
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::ShowAdUnit(*this,
        [h = engine::Handle<GameplayUIManager>(this)] {
            // The callback holds a handle instead of this, as the bar may be destroyed before the
            // ad is over; in that case nothing happens.
            GameplayUIManager* self = h.Get();
            if (!self) return;
            MinesweeperUIManager* ui = MinesweeperUIManager::Instance();
            if (ui) {
                ui->CancelCount();
                // Update keeps back and replay disabled while popupShowed is set, so leaving it on
                // would lock both buttons on the next board.
                ui->popupShowed = false;
            }
            if (self->menuUi) self->menuUi->SetActive(true);
            if (ScreenMenu* menu = self->screenMenu.Get()) menu->Setup();
            if (self->GameplayUI) self->GameplayUI->SetActive(false);
            ModeServices::PlaySound(self->hintClip);
            MineGameManager* gm = MineGameManager::Instance();
            if (TutorialController* t = gm ? gm->tutorialManager.Get() : nullptr) t->ShowTut(false);
        },
        "back_home");
}

void GameplayUIManager::ReplayBtn() {
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::ShowAdUnit(*this,
        [h = engine::Handle<GameplayUIManager>(this)] {
            GameplayUIManager* self = h.Get();
            if (!self) return;
            if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) {
                ui->CancelCount();
                ui->popupShowed = false;
            }
            // Hides the popups under the game-over screen but leaves the screen object itself as
            // it is, so a later popup there is not held back by an inactive parent.
            if (self->screenGameOver)
                for (engine::Transform* child : self->screenGameOver->GetTransform().Children())
                    child->GetSceneObject().SetActive(false);
            if (MineGameManager* gm = MineGameManager::Instance()) {
                // Both flags are set before the post, so listeners to OnGameLoad find a game that
                // is no longer over and has its input closed.
                gm->gameOver = false;
                gm->canGetInput = false;
            }
            ModeServices::Post(EventID::OnGameLoad);
        },
        "replay");
}

void GameplayUIManager::CloseTutotialPopup() {
    ModeServices::PlaySound(AudioType::CLICK);
    MineGameManager* gm = MineGameManager::Instance();
    if (gm) {
        // The lesson starts with the first showing of the rules; the help button shows them again
        // without starting the lesson over.
        if (TutorialController* t = gm->tutorialManager.Get(); t && ModeServices::GetPref("show_tut") == 0)
            t->ShowTut(gm->IsTutorialMode());
        gm->OpenInput();
    }
    // Written only after the check above has read it; setting it earlier would keep the first
    // lesson from ever starting. It is set even when there is no game manager.
    ModeServices::SetPref("show_tut", 1);
    if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance(); ui && ui->tutorialPopup)
        ui->tutorialPopup->SetActive(false);
}

void GameplayUIManager::ForceToGetInput() {
    // Opening goes through OpenInput, which holds back once the game is over; closing, below, has
    // no such condition and writes the flag directly.
    if (MineGameManager* gm = MineGameManager::Instance()) gm->OpenInput();
}

void GameplayUIManager::ForceToCantGetInput() {
    if (MineGameManager* gm = MineGameManager::Instance()) gm->canGetInput = false;
}

}  // namespace propbox
