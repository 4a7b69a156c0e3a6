/*
 * Shows one popup for each way a game can end, with a sound for the three kinds of win. The public
 * methods all go through Show, which fills in the popup's data when asked and then activates it.
 * Show does not hide the other popups.
 */
#include "modes/minesweeper/GameOverUI.h"

#include "modes/minesweeper/PopupShowData.h"
#include "services/ModeServices.h"

namespace propbox {

void GameOverUI::HideAll() {
    for (auto* p : {&losePopup, &winPopup, &newRecordPopup, &congratPopup})
        if (*p) (*p)->SetActive(false);
}

void GameOverUI::Show(engine::Handle<engine::SceneObject>& popup, bool fill) {
    if (!popup) {
        engine::Log::Error("GameOverUI: a popup is missing");
        return;
    }
    // The data is filled in before activation, so the popup does not appear with its previous
    // values.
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
