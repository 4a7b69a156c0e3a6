/*
 * Eases a scrollbar towards a page position, one step per drag event.
 */
#include "modes/minesweeper/SwipeMenu.h"

#include "engine/core/Engine.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"

namespace propbox {

void SwipeMenu::OnDrag(engine::PointerEventData&) {
    engine::Scrollbar* bar = scrollbar.Get();
    if (!bar) return;
    if (GetSceneObject().GetEngine().GetInput().PointerHeld()) {
        remembered = bar->Value();
        return;
    }
    // Chosen from the remembered value, so the target stays put while the bar moves.
    const float target = MinesweeperRules::kPagePositions[size_t(MinesweeperRules::PageOfBand(remembered))];
    // With a target of 1, a value of 0.5 becomes 0.55, then 0.595.
    bar->SetValue(bar->Value() + (target - bar->Value()) * 0.1f);
}

}  // namespace propbox
