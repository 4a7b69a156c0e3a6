// PopUpStunGunSettings.h — the stun gun's own switches: crackle, vibration and torch. Each
// button flips its switch in the stun gun user record (saved at once) and shows it lit when on.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "ui/ScreenBase.h"

namespace propbox {

class DataStunGunUser;

class PopUpStunGunSettings : public PopupBase {
    PROPBOX_TYPE_NAME(PopUpStunGunSettings)
public:
    engine::Handle<engine::Button> btnSound, btnHaptic, btnFlash, btnClose;
    engine::Color offColor{0.227f, 0.255f, 0.314f, 1};   // authored
    engine::Color onColor{0.208f, 0.878f, 1, 1};         // authored
    engine::Handle<DataStunGunUser> dataUser;
    engine::Handle<engine::Transform> panel;             // authored: what pops in

    void OnInit() override;
    void OnShow() override;

private:
    void Tint(engine::Button* button, bool on) const;
    void TintAll() const;
};

}  // namespace propbox
