/*
 * Ties the tab bar to the page's own showing and hiding, with ScreenBase's part done first, and
 * loads MainScene from the back button after a click sound.
 */
#include "modes/timebomb/BombListScreen.h"

#include "audio/AudioManager.h"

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
    if (engine::Button* b = btnBack.Get()) b->onClick.AddListener([this] {
        if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
        GetSceneObject().GetEngine().LoadScene("MainScene");
    });
}

}  // namespace propbox
