#include "shell/ScreenSelectMode.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "services/SecondNetworkAdsManager.h"
#include "shell/UiSelectMode.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void Click() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
}

bool HasScreen(const char* name) {
    if (!UIManager::HasInstance()) return false;
    UIManager* ui = UIManager::Instance();
    return ui->FindScreen(name) || (ui->prefabAsset && ui->prefabAsset->getScreenByName(name));
}
}  // namespace

void ScreenSelectMode::OnInit() {
    ScreenBase::OnInit();
    if (btnTimeBomb) btnTimeBomb->onClick.AddListener([this] { OpenMode("ScreenBombCollection"); });
    if (btnRealGun) btnRealGun->onClick.AddListener([this] { OpenMode("ScreenGunCollection"); });
    if (btnLightSaber) btnLightSaber->onClick.AddListener([this] { OpenMode("ScreenLightSaberCollection"); });
    if (btnElectronicTouch) btnElectronicTouch->onClick.AddListener([this] { OpenMode("ScreenStunGunCollection"); });
    if (btnLanguage) btnLanguage->onClick.AddListener([this] {
        Click();
        UIManager::Instance()->ShowScreen("ScreenLanguage");
        UIManager::Instance()->HideScreen(GetName());
    });
    if (btnSettings) btnSettings->onClick.AddListener([] {
        Click();
        UIManager::Instance()->ShowPopup("PopupSetting");
    });
}

void ScreenSelectMode::OnShow() {
    ScreenBase::OnShow();
    RefreshModes();
    if (UiSelectMode* bar = tabBar.Get()) bar->Show(true);
    Shiny();
}

void ScreenSelectMode::OnHide() {
    ScreenBase::OnHide();
    if (IEShiny) StopRoutine(IEShiny);
    IEShiny.Reset();
}

void ScreenSelectMode::RefreshModes() {
    const std::pair<engine::Button*, const char*> modes[] = {
        {btnTimeBomb.Get(), "ScreenBombCollection"},
        {btnRealGun.Get(), "ScreenGunCollection"},
        {btnLightSaber.Get(), "ScreenLightSaberCollection"},
        {btnElectronicTouch.Get(), "ScreenStunGunCollection"}};
    for (auto& [button, screen] : modes)
        if (button) button->GetSceneObject().SetActive(HasScreen(screen));
}

void ScreenSelectMode::OpenMode(const char* screen) {
    Click();
    UIManager::Instance()->ShowScreen(screen);
    UIManager::Instance()->HideScreen(GetName());
    if (SecondNetworkAdsManager* banner = SecondNetworkAdsManager::Instance()) banner->LoadBannerAds();
}

void ScreenSelectMode::Shiny() {
    PlayShines();
    if (IEShiny) StopRoutine(IEShiny);
    IEShiny = StartRoutine(ShinyAgain());
}

void ScreenSelectMode::PlayShines() {
    for (auto& s : shinyList)
        if (engine::ShineEffect* e = s.Get(); e && e->IsActiveAndEnabled()) e->Play();
}

// The same as calling Shiny again after every pause, without the routine stopping itself.
engine::Routine ScreenSelectMode::ShinyAgain() {
    for (;;) {
        co_await engine::WaitSeconds(std::max(shinyCurrentcy, 0.1f));
        PlayShines();
    }
}

}  // namespace propbox
