// TutorialController.h — the four-step tutorial overlay of the Tutorial board: a pointing hand
// that shows where to uncover, the flag tool, the mine to flag and the uncover tool, moved on
// by the Tutorial events of the board and the tool switch.
#pragma once

#include <any>

#include "core/EventDispatcher.h"
#include "engine/core/Engine.h"

namespace propbox {

class TutorialController : public engine::Component {
public:
    static constexpr int maxIndex = 3;
    engine::Handle<engine::RectTransform> rtfUncover, rtfFlag;   // authored: the tool buttons
    engine::Handle<engine::RectTransform> rtfTut;                // authored: the pointing hand
    int index = 0;
    EventHandler callback{this, &TutorialController::OnTutorialStep};

    // Shows or hides the overlay from step 0; listens for Tutorial events while shown.
    void ShowTut(bool isShow);
    // Moves on when the event's step (a boxed int) is the one awaited; others are ignored.
    void OnTutorialStep(std::any step);
    void ShowStep(int step);

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void PointAtViewport(engine::Vector3 viewport);
    void PointAtButton(const engine::RectTransform* button);
    bool listening_ = false;
};

}  // namespace propbox
