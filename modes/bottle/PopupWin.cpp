/*
 * Leads from a won level to the main scene, then has the game manager, if there is one, load the
 * current level.
 */
#include "modes/bottle/PopupWin.h"

#include "core/GameManager.h"
#include "ui/UIManager.h"

namespace propbox {

void GoToGunHome() {
    // Named before the load is requested, so the choice is already in place.
    UIManager::ShowAtStart("ScreenHome");
    if (engine::Engine* e = engine::Engine::CurrentOrNull()) e->LoadScene("MainScene");
}

void PopupWin::OnInit() {
    PopupBase::OnInit();
    if (btnNext) btnNext->onClick.AddListener([this] { OnBtnNextClick(); });
}

void PopupWin::OnBtnNextClick() {
    OnHide();
    GoToGunHome();
    if (GameManager::HasInstance()) GameManager::Instance()->LoadCurrentLevel();
}

}  // namespace propbox
