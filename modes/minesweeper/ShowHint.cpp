#include "modes/minesweeper/ShowHint.h"

#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "services/ModeServices.h"

namespace propbox {

void ShowHint::Awake() {
    if (auto* b = GetSceneObject().GetComponent<engine::Button>()) b->onClick.AddListener([this] { OnHintPressed(); });
    else engine::Log::Error("ShowHint {0} has no button", Name());
}

void ShowHint::OnHintPressed() {
    ModeServices::PlaySound(AudioType::CLICK);
    MineGameManager* gm = MineGameManager::Instance();
    if (!gm) return;
    const GridController* grid = gm->gridController.Get();
    const bool mineLeft = grid && grid->grid.UnflaggedMineCount() > 0;
    switch (MinesweeperRules::DecideHintPress(gm->maxHint, gm->hint, gm->IsTutorialMode(), mineLeft)) {
        case MinesweeperRules::HintPress::Nothing: break;
        case MinesweeperRules::HintPress::OfferHints:
            if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) ui->ShowHintPopup(true);
            break;
        case MinesweeperRules::HintPress::UseHint:
            ModeServices::Post(EventID::ShowHint);
            --gm->hint;
            --gm->maxHint;
            break;
    }
}

}  // namespace propbox
