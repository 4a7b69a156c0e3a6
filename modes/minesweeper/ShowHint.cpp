/*
 * Turns a press of the hint button into a hint, an offer of hints or nothing. The press gathers
 * both hint counters, the tutorial state and whether a mine is still unflagged, and
 * DecideHintPress picks the outcome from these alone.
 */
#include "modes/minesweeper/ShowHint.h"

#include "engine/core/Assert.h"
#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/MineGameManager.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "services/ModeServices.h"

namespace propbox {

void ShowHint::Awake() {
    auto* b = GetSceneObject().GetComponent<engine::Button>();
    PROPBOX_ASSERT(b, "the hint control is a button");
    if (b) b->onClick.AddListener([this] { OnHintPressed(); });
}

void ShowHint::OnHintPressed() {
    ModeServices::PlaySound(AudioType::CLICK);
    MineGameManager* gm = MineGameManager::Instance();
    if (!gm) return;
    const GridController* grid = gm->gridController.Get();
    // A missing grid counts as having no mine left to point out.
    const bool mineLeft = grid && grid->grid.UnflaggedMineCount() > 0;
    switch (MinesweeperRules::DecideHintPress(gm->maxHint, gm->hint, gm->IsTutorialMode(), mineLeft)) {
        case MinesweeperRules::HintPress::Nothing: break;
        case MinesweeperRules::HintPress::OfferHints:
            if (MinesweeperUIManager* ui = MinesweeperUIManager::Instance()) ui->ShowHintPopup(true);
            break;
        case MinesweeperRules::HintPress::UseHint:
            ModeServices::Post(EventID::ShowHint);
            // A hint is charged to both counters: 2 and 3 become 1 and 2.
            --gm->hint;
            --gm->maxHint;
            break;
    }
}

}  // namespace propbox
