/*
 * Shows the popup for each outcome of a board, with the same win sound for the three good ones and
 * none for a loss. Showing one popup does not hide another; that is left to HideAll.
 */
#include "modes/minesweeper/GameOverUI.h"

#include "engine/core/Assert.h"
#include "modes/minesweeper/PopupShowData.h"
#include "services/ModeServices.h"

namespace propbox {

void GameOverUI::HideAll() {
    for (auto* p : {&losePopup, &winPopup, &newRecordPopup, &congratPopup})
        if (*p) (*p)->SetActive(false);
}

void GameOverUI::Show(engine::Handle<engine::SceneObject>& popup, bool fill) {
    PROPBOX_ASSERT(popup, "the game-over screen has its win and lose popups");
    if (!popup) return;
    // The data is filled in before the popup is activated, so it appears with current values; a
    // popup without PopupShowData is just shown.
    if (fill)
        if (PopupShowData* data = popup->GetComponent<PopupShowData>()) data->ShowData();
    popup->SetActive(true);
}

void GameOverUI::OnNewRecord() {
    ModeServices::PlaySound(AudioType::Bom_WIN);
    Show(newRecordPopup, true);
}

void GameOverUI::OnWinLevel() {
    ModeServices::PlaySound(AudioType::Bom_WIN);
    Show(winPopup, true);
}

void GameOverUI::OnFirstWinLegendaryLevel() {
    ModeServices::PlaySound(AudioType::Bom_WIN);
    Show(congratPopup, false);
}

void GameOverUI::OnLoseLevel() { Show(losePopup, true); }

}  // namespace propbox
