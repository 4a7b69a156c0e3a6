// PopupSetting.h — the settings popup: music, sound, vibration, visual effects and camera flash
// switches, applied to the audio manager where they concern it and saved in the settings
// record at once.
#pragma once

#include "data/DataBombUser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopupSetting : public PopupBase {
    PROPBOX_TYPE_NAME(PopupSetting)
public:
    engine::Handle<engine::Toggle> toggleMusic, toggleSound, toggleHaptic, toggleEffect, toggleFlash;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<DataBombUser> dataBombUser;

    void OnInit() override;
    void OnShow() override;

    void OnMusicChanged(bool on);
    void OnSoundChanged(bool on);
    void OnHapticChanged(bool on);
    void OnEffectChanged(bool on);
    void OnFlashChanged(bool on);
    void OnBtnCloseClick();
};

}  // namespace propbox
