/*
 * Hides the popup first on either button, then hands over to the game manager: replay loads the
 * current level and starts it, while home asks for the main scene and loads the level without
 * starting it.
 */
#include "modes/bottle/PopupLose.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "modes/bottle/PopupWin.h"

namespace propbox {

namespace {
void ClickOnce() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
}
}  // namespace

void PopupLose::OnInit() {
    PopupBase::OnInit();
    if (btnReplay) btnReplay->onClick.AddListener([this] { OnBtnReplayClick(); });
    if (btnHome) btnHome->onClick.AddListener([this] { OnBtnHomeClick(); });
}

void PopupLose::OnBtnReplayClick() {
    OnHide();
    if (GameManager::HasInstance()) {
        GameManager::Instance()->LoadCurrentLevel();
        GameManager::Instance()->StartLevel();
    }
    ClickOnce();
}

void PopupLose::OnBtnHomeClick() {
    OnHide();
    // Shared with PopupWin; it runs even when there is no game manager.
    GoToGunHome();
    if (GameManager::HasInstance()) GameManager::Instance()->LoadCurrentLevel();
    ClickOnce();
}

}  // namespace propbox
