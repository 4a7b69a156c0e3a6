// PopUpRecharge.h — shown when the energy meter runs empty: its one button goes through an
// interstitial and then refills the meter (through the callback the saber screen gives it);
// the back key closes it and leaves the way the screen's own back does.
#pragma once

#include <functional>

#include "engine/core/OwnedAction.h"
#include "engine/ui/Button.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopUpRecharge : public PopupBase {
    PROPBOX_TYPE_NAME(PopUpRecharge)
public:
    engine::OwnedAction rechargeCallback;   // the page that asked for the refill
    engine::OwnedAction backCallback;       // that page's way back, for the back key
    engine::Handle<engine::Button> btnRecharge;

    void OnInit() override;
    void OnShow() override;   // over every other page
    bool OnBack() override;   // while shown: hides, then the page's way back
    void SetRechargeCallback(engine::OwnedAction f) { rechargeCallback = std::move(f); }
    void SetBackCallback(engine::OwnedAction f) { backCallback = std::move(f); }
};

}  // namespace propbox
