#include "modes/minesweeper/SwipeTutorial.h"

#include "engine/core/Engine.h"
#include "modes/minesweeper/MinesweeperRules.h"

namespace propbox {

void SwipeTutorial::Start() {
    page = 0;
    if (scrollbar) scrollbar->SetValue(0);
}

void SwipeTutorial::Update() {
    engine::Scrollbar* bar = scrollbar.Get();
    if (!bar) return;
    if (reset_) {
        reset_ = false;
        page = 0;
        bar->SetValue(0);
        return;
    }
    const engine::Input& in = GetSceneObject().GetEngine().GetInput();
    if (in.PointerHeld()) held_ = bar->Value();
    if (!in.PointerReleased()) return;
    const int next = MinesweeperRules::PageAfterRelease(page, held_);
    if (next != page) {
        page = next;
        bar->SetValue(MinesweeperRules::kPagePositions[size_t(page)]);
    }
}

}  // namespace propbox
