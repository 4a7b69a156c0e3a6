/*
 * Grants hints once an ad has been handled: one from the plain ad, three from the rewarded video.
 * Both paths end in GetHint, which raises the live count, saves it, updates the popups and reopens
 * input.
 */
#include "modes/minesweeper/GetHintPopup.h"

#include "engine/core/CheckedNumber.h"
#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "services/ModeServices.h"

namespace propbox {

void GetHintPopup::Awake() {
    if (getOneHint) getOneHint->onClick.AddListener([this] { NoThanks(); });
    if (getThreeHint) getThreeHint->onClick.AddListener([this] { Get3HintsByReward(); });
}

void GetHintPopup::NoThanks() {
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::ShowAdUnit(*this,
        [h = engine::Handle<GetHintPopup>(this)] {
            if (GetHintPopup* self = h.Get()) self->GetHint(1);
        },
        "no_thanks");
}

void GetHintPopup::Get3HintsByReward() {
    ModeServices::PlaySound(AudioType::CLICK);
    ModeServices::ShowRewardVideo(*this,
        [h = engine::Handle<GetHintPopup>(this)] {
            if (GetHintPopup* self = h.Get()) self->GetHint(3);
        },
        "get_3hints");
}

void GetHintPopup::GetHint(int n) {
    MineGameManager* gm = MineGameManager::Instance();
    // Without a game manager there is no count to raise, so nothing is granted or saved.
    if (!gm) return;
    gm->hint = engine::SaturatingAdd(gm->hint, n);   // the stored count may be any int
    // Saves the whole live count, not the increment, so hints spent since the last save are
    // settled too: 5 stored, 2 used and 3 granted writes 6.
    if (BestTimeData* record = ModeServices::Data<BestTimeData>()) record->SaveHintCount(gm->hint);
    MinesweeperUIManager* ui = MinesweeperUIManager::Instance();
    if (ui) ui->ShowHintPopup(false);
    gm->OpenInput();
    if (ui) ui->ShowGetHintPopup();
}

}  // namespace propbox
