/*
 * Ties the switch to the device's torch and the back button to the menu, and puts the torch out on
 * hiding.
 */
#include "examples/torch/ScreenTorch.h"

#include "engine/devices/Devices.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"

namespace propbox {

void ScreenTorch::OnInit() {
    ScreenBase::OnInit();
    if (engine::Toggle* t = toggleTorch.Get()) t->onValueChanged.AddListener([](bool on) {
        UiKit::Click();
        engine::Devices::GetCamera().SetTorch(on);
    });
    UiKit::OnClick(btnBack, [this] { ModeServices::BackToMenu(*this, "", ModeServices::Banner::Keep); });
}

void ScreenTorch::OnHide() {
    ScreenBase::OnHide();
    engine::Toggle* t = toggleTorch.Get();
    if (!t || !t->IsOn()) return;
    // Skips the listener, which would play a click, so the torch itself needs the explicit call
    // after it.
    t->SetIsOnWithoutNotify(false);
    engine::Devices::GetCamera().SetTorch(false);
}

void ScreenTorch::Start() {
    if (!showAtStart) return;
    OnInit();
    OnShow();
}

}  // namespace propbox
