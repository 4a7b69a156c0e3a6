// ActiveGrenade.h — one grenade button: a press arms the bomb with the button's time (the
// ActiveBomb event), hides every button of its row and sets the bomb's picture pulsing; the
// bomb's reset (InitBomb) stops the pulse and shows the row again.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace propbox {

class TimeSelection;

class ActiveGrenade : public engine::Component {
    PROPBOX_TYPE_NAME(ActiveGrenade)
public:
    static constexpr float kPulseScale = 0.8f;
    static constexpr float kPulseSeconds = 1;

    engine::Handle<engine::Text> timeTmp;             // shows `time`
    engine::Handle<engine::Transform> imgBombTrans;   // the bomb's picture, or none
    engine::Handle<engine::Button> activeButton;
    float time = 10;                                  // authored: seconds this button arms with
    engine::Handle<engine::SceneObject> txtTutorial;
    engine::Handle<TimeSelection> timeSelection;      // set by the row when it is made

    void Setup(TimeSelection* selection) { timeSelection = selection; }
    void Press();

    void Start() override;
    void OnDestroy() override;

private:
    void OnActiveBomb(std::any);
    void OnInitBomb(std::any);
    void ShowRow(bool show);
    bool listening_ = false;
};

}  // namespace propbox
