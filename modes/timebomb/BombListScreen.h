// BombListScreen.h — the bomb list page of the time bomb scene: shows the scene tab bar while
// it is shown, hides it while it is not. Its back leads to the main scene's menu.
#pragma once

#include "core/TypeName.h"
#include "engine/ui/Button.h"
#include "ui/ScreenBase.h"
#include "ui/UiSelectMode.h"

namespace propbox {

class BombListScreen : public ScreenBase {
    PROPBOX_TYPE_NAME(BombListScreen)
public:
    engine::Handle<UiSelectMode> tabBar;      // authored: the scene tab bar
    engine::Handle<engine::Button> btnBack;   // authored: to the main menu

    void OnShow() override;
    void OnHide() override;
    void Start() override;
};

}  // namespace propbox
