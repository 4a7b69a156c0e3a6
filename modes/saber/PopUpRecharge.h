// PopUpRecharge.h — shown when the energy meter runs empty: its one button goes through an
// interstitial and then refills the meter (through the callback the saber screen gives it).
#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopUpRecharge : public PopupBase {
    PROPBOX_TYPE_NAME(PopUpRecharge)
public:
    std::function<void()> rechargeCallback;
    engine::Handle<engine::Button> btnRecharge;

    void OnInit() override;
    void OnShow() override;   // over every other page
    void SetRechargeCallback(std::function<void()> f) { rechargeCallback = std::move(f); }
};

}  // namespace propbox
