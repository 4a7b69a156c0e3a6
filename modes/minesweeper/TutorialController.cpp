/*
 * Leads the player through steps 0 to 3 by moving a hand, then hides itself. ShowTut(true)
 * subscribes to Tutorial events and shows step 0; each event carrying the awaited step moves on by
 * one. Step 4 falls to the default case, where ShowTut(false) unsubscribes.
 */
#include "modes/minesweeper/TutorialController.h"

#include "engine/world/WorldTweens.h"
#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/MineGameManager.h"
#include "services/ModeServices.h"

namespace propbox {

void TutorialController::ShowTut(bool isShow) {
    GetSceneObject().SetActive(isShow);
    index = 0;
    // Dropping the old registration first means that showing the overlay twice leaves one
    // listener, not two that would both answer an event.
    if (listening_) ModeServices::Unlisten(EventID::Tutorial, callback);
    listening_ = false;
    if (isShow) {
        ModeServices::Listen(EventID::Tutorial, callback);
        listening_ = true;
        ShowStep(0);
    }
}

void TutorialController::OnDestroy() {
    // The callback points at this object, so it must not stay registered after the object is gone.
    if (listening_) ModeServices::Unlisten(EventID::Tutorial, callback);
    listening_ = false;
}

void TutorialController::OnTutorialStep(std::any step) {
    // The pointer form of any_cast gives null for a payload that is not an int, where the value
    // form would throw.
    const int* v = std::any_cast<int>(&step);
    if (!v) return;
    // With index 1, event 1 leads to step 2, while a repeated 0 or an early 2 is dropped. Event 3
    // leads to step 4, which closes the overlay and puts index back to 0.
    if (index <= maxIndex && *v == index) {
        index = *v + 1;
        ShowStep(index);
    }
}

void TutorialController::ShowStep(int step) {
    MineGameManager* gm = MineGameManager::Instance();
    GridController* grid = gm ? gm->gridController.Get() : nullptr;
    switch (step) {
        case 0:
            if (grid) PointAtViewport(grid->GetBlankCellPos());
            break;
        case 1: PointAtButton(rtfFlag.Get()); break;
        case 2:
            if (grid) PointAtViewport(grid->GetMineCellPos());
            break;
        case 3: PointAtButton(rtfUncover.Get()); break;
        default: ShowTut(false); break;
    }
}

void TutorialController::PointAtViewport(engine::Vector3 viewport) {
    engine::RectTransform* hand = rtfTut.Get();
    if (!hand) return;
    // A glide still running from PointAtButton would go on writing the anchored position and pull
    // the hand off the cell.
    engine::Tweens::Kill(*hand);
    hand->SetAnchoredPosition({0, 0});
    // Both anchors at one point with a zero offset put the hand exactly there: (0.5, 0.5) is the
    // middle of its parent.
    hand->SetAnchors({viewport.x, viewport.y}, {viewport.x, viewport.y});
}

void TutorialController::PointAtButton(const engine::RectTransform* button) {
    engine::RectTransform* hand = rtfTut.Get();
    if (!hand || !button) return;
    engine::Tweens::Kill(*hand);
    const engine::Vector3 from = hand->Position();
    // The hand is moved onto the button for a moment to read the target in its own anchored
    // coordinates, then put back so that the tween starts from where it stood.
    hand->SetPosition(button->TransformPoint(engine::Vector3(button->GetRect().Center())));
    const engine::Vector2 to = hand->AnchoredPosition();
    hand->SetPosition(from);
    engine::Tweens::AnchorPos(*hand, to, 0.25f);
}

}  // namespace propbox
