#include "modes/minesweeper/SwipeTutorial.h"

#include "engine/core/Engine.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"
#include "ui/LocalizedText.h"

namespace propbox {

void SwipeTutorial::Start() { ShowPage(0); }

void SwipeTutorial::ShowPage(int p) {
    page = p;
    // The page indexes the position table unchecked, so callers must pass 0 to kLastPage.
    if (engine::Scrollbar* bar = scrollbar.Get()) bar->SetValue(MinesweeperRules::kPagePositions[size_t(page)]);
    if (engine::Text* label = buttonLabel.Get())
        LocalizedText::Bind(*label, page < kLastPage ? "mine_tutorial_next" : "mine_lets_play");
}

bool SwipeTutorial::NextPage() {
    if (page >= kLastPage) return false;
    ShowPage(page + 1);
    return true;
}

void SwipeTutorial::Update() {
    engine::Scrollbar* bar = scrollbar.Get();
    if (!bar) return;
    if (reset_) {
        reset_ = false;
        ShowPage(0);
        return;
    }
    const engine::Input& in = GetSceneObject().GetEngine().GetInput();
    // A click can press and release within one frame, with no held frame between: the bar's
    // position at the press is then where the release settles, not one from an earlier drag.
    if (in.PointerPressed()) pageAtPress_ = page;
    if (in.PointerPressed() || in.PointerHeld()) held_ = bar->Value();
    if (!in.PointerReleased()) return;
    if (page != pageAtPress_) return;   // the page button turned it: no swipe to settle
    const int next = MinesweeperRules::PageAfterRelease(page, held_);
    if (next != page) ShowPage(next);
}

}  // namespace propbox
