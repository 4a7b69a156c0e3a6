// PopupWin.h — the level-won popup the game manager opens (OnWin): its next button leads to the
// gun simulator's home.
#pragma once

#include "engine/ui/Button.h"
#include "ui/ScreenBase.h"

namespace propbox {

class PopupWin : public PopupBase {
    PROPBOX_TYPE_NAME(PopupWin)
public:
    engine::Handle<engine::Button> btnNext;   // authored: wired to OnBtnNextClick

    void OnInit() override;
    void OnBtnNextClick();
};

// The way from a result popup to the gun simulator's older home: the main scene, opening on
// its gun list.
void GoToGunHome();

}  // namespace propbox
