#include "modes/minesweeper/TutorialController.h"

#include <algorithm>

#include "engine/world/WorldTweens.h"
#include "modes/minesweeper/BoardView.h"
#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/MineGameManager.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

namespace {
constexpr float kBannerMargin = 8;   // canvas units between the hand and the banner strip
}  // namespace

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
    engine::Tweens::Kill(*hand);
    const engine::Vector2 at{viewport.x, viewport.y};
    if (hand->AnchoredPosition() != engine::Vector2{0, 0}) hand->SetAnchoredPosition({0, 0});
    if (hand->AnchorMin() != at || hand->AnchorMax() != at) hand->SetAnchors(at, at);
    // A cell zoomed or panned under the controls is out of reach: the hand waits out of sight.
    MineGameManager* gm = MineGameManager::Instance();
    GridController* grid = gm ? gm->gridController.Get() : nullptr;
    const BoardView* view = grid ? grid->view.Get() : nullptr;
    const BoardView::Band band = view ? view->VisibleBand() : BoardView::Band{};
    const bool reachable = at.x >= 0 && at.x <= 1 && at.y >= band.low && at.y <= band.high;
    if (hand->GetSceneObject().ActiveSelf() != reachable) hand->GetSceneObject().SetActive(reachable);
}

void TutorialController::LateUpdate() {
    // The board can be zoomed and panned under the hand: a hand on a cell follows it.
    MineGameManager* gm = MineGameManager::Instance();
    GridController* grid = gm ? gm->gridController.Get() : nullptr;
    if (!grid) return;
    if (index == 0) PointAtViewport(grid->GetBlankCellPos());
    else if (index == 2) PointAtViewport(grid->GetMineCellPos());
}

void TutorialController::PointAtButton(const engine::RectTransform* button) {
    engine::RectTransform* hand = rtfTut.Get();
    if (!hand || !button) return;
    engine::Tweens::Kill(*hand);
    hand->GetSceneObject().SetActive(true);
    // Measured from the bottom edge of the overlay, so the hand hanging below its fingertip can
    // be kept clear of the banner strip: on a low button the tip moves up within the button.
    const engine::Vector3 from = hand->Position();
    hand->SetAnchors({0.5f, 0}, {0.5f, 0});
    hand->SetPosition(button->TransformPoint(engine::Vector3(button->GetRect().Center())));
    engine::Vector2 to = hand->AnchoredPosition();
    to.y = std::max(to.y, UiKit::kBannerHeight + kBannerMargin + hand->SizeDelta().y * hand->Pivot().y);
    hand->SetPosition(from);
    engine::Tweens::AnchorPos(*hand, to, 0.25f);
}

}  // namespace propbox
