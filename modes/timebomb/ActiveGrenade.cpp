/*
 * Turns a press on one button into the ActiveBomb event carrying the button's time, and keeps its
 * row in step with the bomb through two events. Press does not hide the row itself: that happens
 * in OnActiveBomb, so a bomb armed by another sender hides it too. InitBomb undoes both the hiding
 * and the pulse.
 */
#include "modes/timebomb/ActiveGrenade.h"

#include "engine/core/Tweens.h"
#include "modes/timebomb/rules/TimeBombRules.h"
#include "modes/timebomb/TimeSelection.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void ActiveGrenade::Start() {
    if (!listening_) {
        ModeServices::Listen(EventID::ActiveBomb, EventHandler(this, &ActiveGrenade::OnActiveBomb));
        ModeServices::Listen(EventID::InitBomb, EventHandler(this, &ActiveGrenade::OnInitBomb));
        listening_ = true;
    }
    if (engine::Text* t = timeTmp.Get()) t->text = TimeBombRules::TimeLabel(time);
    UiKit::OnClick(activeButton, [this] {
        Press();
    });
}

void ActiveGrenade::OnDestroy() {
    if (!listening_) return;
    // Start and this method name the same object and method pairs; a handler added to one must be
    // added to the other.
    ModeServices::Unlisten(EventID::ActiveBomb, EventHandler(this, &ActiveGrenade::OnActiveBomb));
    ModeServices::Unlisten(EventID::InitBomb, EventHandler(this, &ActiveGrenade::OnInitBomb));
    listening_ = false;
}

void ActiveGrenade::Press() {
    ModeServices::Post(EventID::ActiveBomb, time);
    if (engine::SceneObject* hint = txtTutorial.Get()) hint->SetActive(false);
    if (engine::Transform* picture = imgBombTrans.Get()) {
        // The pulse loops without end, so a second press would otherwise stack another on it.
        engine::Tweens::Kill(*picture);
        engine::Tweens::Scale(*picture, engine::Vector3{kPulseScale, kPulseScale, kPulseScale}, kPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear);
    }
}

void ActiveGrenade::ShowRow(bool show) {
    if (TimeSelection* row = timeSelection.Get()) row->OnShoworHideAll(show);
    else GetSceneObject().SetActive(show);
}

void ActiveGrenade::OnActiveBomb(std::any) { ShowRow(false); }

void ActiveGrenade::OnInitBomb(std::any) {
    if (engine::Transform* picture = imgBombTrans.Get()) {
        // Killed before the reset, or the running pulse would overwrite the scale.
        engine::Tweens::Kill(*picture);
        picture->SetLocalScale({1, 1, 1});
    }
    ShowRow(true);
}

}  // namespace propbox
