// PopupLose.h — the level-lost popup the game manager opens (OnLoss): replay, or go to the gun
// simulator's home.
#pragma once

#include "engine/ui/Button.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopupLose : public PopupBase {
    PROPBOX_TYPE_NAME(PopupLose)
public:
    engine::Handle<engine::Button> btnReplay, btnHome;   // authored: wired to the handlers

    void OnInit() override;
    void OnBtnReplayClick();
    void OnBtnHomeClick();
};

}  // namespace propbox
