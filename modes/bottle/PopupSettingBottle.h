// PopupSettingBottle.h — the settings popup of the bottle shooter's scene: music, sound,
// vibration, visual effects and camera flash, applied to the audio manager where they concern
// it and saved in the settings record at once (the app-wide switches the main menu's settings
// popup shows too).
#pragma once

#include "data/DataBombUser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopupSettingBottle : public PopupBase {
    PROPBOX_TYPE_NAME(PopupSettingBottle)
public:
    engine::Handle<engine::Toggle> toggleMusic, toggleSound, toggleHaptic, toggleEffect, toggleFlash;
    engine::Handle<engine::Button> btnClose;

    void OnInit() override;
    void OnShow() override;
    void OnBtnCloseClick();

private:
    void Changed(void (DataBombUser::*set)(bool), bool on);   // saves it and clicks
};

}  // namespace propbox
