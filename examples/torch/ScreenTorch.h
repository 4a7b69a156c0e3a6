// ScreenTorch.h — the torch example's one page: a switch that turns the phone's torch on and
// off, and a back control to the main menu. The torch goes out when the page is hidden.
#pragma once

#include "core/TypeName.h"
#include "engine/ui/Toggle.h"
#include "ui/ScreenBase.h"

namespace propbox {

class ScreenTorch : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenTorch)
public:
    engine::Handle<engine::Toggle> toggleTorch;   // authored
    engine::Handle<engine::Button> btnBack;       // authored
    bool showAtStart = false;   // authored: in a scene no page manager runs, the page shows itself

    void OnInit() override;
    void OnHide() override;
    void Start() override;
};

}  // namespace propbox
