/*
 * Leaves a finished board for the next mode or for another round of the same one. Both buttons
 * pass ShowAdUnit a callback that stops the hint countdown, clears the game-over state, posts
 * OnGameLoad and then closes the popup.
 */
#include "modes/minesweeper/PopupInteract.h"

#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "services/ModeServices.h"

namespace propbox {

void PopupInteract::Close() {
    GetSceneObject().SetActive(false);
    // An object without a parent has nothing further to hide here.
    if (engine::Transform* parent = GetTransform().Parent()) parent->GetSceneObject().SetActive(false);
    if (brokenScene) brokenScene->SetActive(false);
}

void PopupInteract::NextLevel(int step) {
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::HideMRECs();
    ModeServices::ShowAdUnit(*this,
        [h = engine::Handle<PopupInteract>(this), step] {
            if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) {
                ui->CancelCount();
                ui->popupShowed = false;
            }
            if (MineGameManager* gm = MineGameManager::Instance()) {
                const MinesweeperMode* catalogue = ModeServices::Asset<MinesweeperMode>();
                // A missing catalogue is passed on as a count of 0. The new index has to be stored
                // before OnGameLoad is posted, or the load would still see the old mode.
                gm->currentLevel =
                    MinesweeperRules::NextLevel(gm->currentLevel, step, catalogue ? catalogue->GetCount() : 0);
                gm->gameOver = false;
            }
            ModeServices::Post(EventID::OnGameLoad);
            // The popup may be gone by now; the board is loaded either way.
            if (PopupInteract* self = h.Get()) self->Close();
        },
        "next_level");
}

void PopupInteract::Replay() {
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::ShowAdUnit(*this,
        [h = engine::Handle<PopupInteract>(this)] {
            if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) {
                ui->CancelCount();
                ui->popupShowed = false;
            }
            if (MineGameManager* gm = MineGameManager::Instance()) {
                gm->gameOver = false;
                // Unlike NextLevel, a replay also closes input before the load is posted.
                gm->canGetInput = false;
            }
            ModeServices::Post(EventID::OnGameLoad);
            if (PopupInteract* self = h.Get()) self->Close();
        },
        "replay");
}

}  // namespace propbox
