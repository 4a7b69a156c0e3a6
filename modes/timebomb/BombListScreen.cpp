/*
 * Ties the tab bar's visibility to the page's own show and hide, after the base class has done its
 * part, and loads the main scene on back.
 */
#include "modes/timebomb/BombListScreen.h"

#include "ui/UiKit.h"

namespace propbox {

void BombListScreen::OnShow() {
    ScreenBase::OnShow();
    if (UiSelectMode* bar = tabBar.Get()) bar->Show(true);
}

void BombListScreen::OnHide() {
    ScreenBase::OnHide();
    if (UiSelectMode* bar = tabBar.Get()) bar->Show(false);
}

void BombListScreen::Start() {
    UiKit::OnClick(btnBack, [this] {
        GetSceneObject().GetEngine().LoadScene("MainScene");
    });
}

}  // namespace propbox
