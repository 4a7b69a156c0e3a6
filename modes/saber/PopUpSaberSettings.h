// PopUpSaberSettings.h — the saber's own settings popup: sound, vibration and flash switches of
// the app-wide settings record, and the shake switch of the saber record (a shake swings the
// lit saber). Nothing in the app opens it; it stays ready for a designer who wants it.
#pragma once

#include "data/DataBombUser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopUpSaberSettings : public PopupBase {
    PROPBOX_TYPE_NAME(PopUpSaberSettings)
public:
    engine::Handle<DataBombUser> dataUser;
    engine::Handle<engine::Button> btnClose;
    engine::Handle<engine::Toggle> toggleShake, toggleHaptic, toggleSound, toggleFlash;

    void OnInit() override;
    void OnShow() override;
};

}  // namespace propbox
