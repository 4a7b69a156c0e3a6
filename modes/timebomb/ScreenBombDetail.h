// ScreenBombDetail.h — the bomb on screen in the main scene: a copy of the chosen bomb's
// template, the back and settings buttons, and the cracked-glass overlay after an explosion,
// which goes away by itself after 5 s or at a tap (through an interstitial) and sets the bomb
// up again.
#pragma once

#include <any>

#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/timebomb/BombSetup.h"
#include "ui/ScreenBase.h"

namespace propbox {

class ScreenBombDetail : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenBombDetail)
public:
    static constexpr float kBrokenSeconds = 5;

    engine::Handle<engine::Button> backBtn, btnSettings;
    engine::Handle<engine::Button> brokenScreenBtn;            // the cracked glass, full screen
    engine::Handle<engine::Transform> parentTrans;             // where the bomb copy goes
    engine::Handle<TimeBomb::BombSetup> currentBombSetup;
    engine::RoutineHandle IEBrokenScreen;                      // the running reset, or none
    engine::Handle<engine::Text> txtName;                      // authored: the bomb's name
    engine::Handle<engine::SceneObject> objStage;              // authored: the world backdrop

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    // While the glass shows, the back key clears it as a tap would.
    bool OnBack() override;
    void InstatiateBomb(const std::any& o);
    void RefreshScreen();
    void ActiveBrokenEffect();
    bool BrokenScreenShown() const;

private:
    void OnBrokenScreenTap();
    void CloseBrokenScreen();
    bool wired_ = false;
};

}  // namespace propbox
