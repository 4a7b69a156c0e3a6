/*
 * Runs the main menu. OnInit connects the buttons, and OnShow hides the modes whose screen cannot
 * be found, shows the tab bar and starts the repeating shine, which OnHide stops. While the menu
 * is showing, Update keeps the remove-ads button in step with the purchase. Mode buttons and the
 * all-props button share OpenMode, which swaps the menu for the named screen.
 */
#include "shell/ScreenSelectMode.h"

#include <algorithm>

#include "engine/devices/Devices.h"
#include "services/NoAds.h"
#include "services/SecondNetworkAdsManager.h"
#include "ui/LocalizedText.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"
#include "ui/UiSelectMode.h"

namespace propbox {

namespace {
// A screen counts as present when it already exists or when the prefab asset can supply it by
// name.
bool HasScreen(const std::string& name) {
    if (!UIManager::HasInstance()) return false;
    UIManager* ui = UIManager::Instance();
    return ui->FindScreen(name) || (ui->prefabAsset && ui->prefabAsset->getScreenByName(name));
}
}  // namespace

void ScreenSelectMode::OnInit() {
    ScreenBase::OnInit();
    for (ModeButton& m : modeButtons)
        if (engine::Button* b = m.button.Get()) b->onClick.AddListener([this, screen = m.screen] { OpenMode(screen); });
    UiKit::OnClick(btnLanguage, [this] {
        UIManager::Instance()->ShowScreen("ScreenLanguage");
        UIManager::Instance()->HideScreen(GetName());
    });
    UiKit::OnClick(btnSettings, [] {
        UIManager::Instance()->ShowPopup("PopupSetting");
    });
    if (btnAllProps) btnAllProps->onClick.AddListener([this] { OpenMode("ScreenCollection"); });
    UiKit::OnClick(btnNoAds, [] {
        UIManager::Instance()->ShowPopup("PopupRemoveAds");
    });
}

void ScreenSelectMode::Update() {
    if (!isShowing) return;
    if (engine::Button* b = btnNoAds.Get()) {
        const bool offered = !NoAds::Bought(GetSceneObject().GetEngine());
        // The button's own active state serves as the memory of the last layout, so the row is
        // rearranged just when the offer changes.
        if (b->GetSceneObject().ActiveSelf() != offered) {
            b->GetSceneObject().SetActive(offered);
            // Without the offer the collection button takes the whole row.
            if (engine::Button* all = btnAllProps.Get())
                if (engine::RectTransform* rt = all->GetSceneObject().GetRectTransform()) {
                    // With a centred pivot the left edge stays in place: -168 - 300 and 0 - 468
                    // both give -468.
                    rt->SetAnchoredPosition({offered ? -168.0f : 0.0f, rt->AnchoredPosition().y});
                    rt->SetSizeDelta({offered ? 600.0f : 936.0f, rt->SizeDelta().y});
                }
        }
    }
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

bool ScreenSelectMode::OnBack() {
    if (!isShowing) return false;
    engine::Engine& e = GetSceneObject().GetEngine();
    const double now = e.GetTime().unscaledTime;
    // lastBack_ starts far in the past, so the first press does not quit. After a press at 10.0 s,
    // one at 12.0 s quits, while one at 12.1 s opens a new window. Unscaled time keeps the window
    // independent of the game's time scale.
    if (now - lastBack_ <= kQuitWindow) {
        e.RequestQuit();
        return true;
    }
    lastBack_ = now;
    // At once, whatever toast waits: the quit window runs from now.
    engine::Devices::GetToast().ShowNow(LocalizedText::Get("menu_back_to_quit"), float(kQuitWindow));
    return true;
}

void ScreenSelectMode::RefreshModes() {
    for (ModeButton& m : modeButtons)
        if (engine::Button* b = m.button.Get()) b->GetSceneObject().SetActive(HasScreen(m.screen));
}

void ScreenSelectMode::OpenMode(const std::string& screen) {
    UiKit::Click();
    UIManager::Instance()->ShowScreen(screen);
    UIManager::Instance()->HideScreen(GetName());
    if (SecondNetworkAdsManager* banner = SecondNetworkAdsManager::Instance()) banner->LoadBannerAds();
}

void ScreenSelectMode::Shiny() {
    PlayShines();
    // Stopping the earlier routine first keeps a repeated call from leaving two of them playing
    // the shine.
    if (IEShiny) StopRoutine(IEShiny);
    IEShiny = StartRoutine(ShinyAgain());
}

void ScreenSelectMode::PlayShines() {
    for (auto& s : shinyList)
        if (engine::ShineEffect* e = s.Get(); e && e->IsActiveAndEnabled()) e->Play();
}

// The same as calling Shiny again after every pause, without the routine stopping itself.
engine::Routine ScreenSelectMode::ShinyAgain() {
    // The loop has no exit of its own; it runs until the routine is stopped, as OnHide and Shiny
    // do through IEShiny.
    for (;;) {
        // The pause is read anew in each round, so a changed value counts from the next wait. The
        // floor of 0.1 s keeps a zero or negative value from replaying the shine without a pause.
        co_await engine::WaitSeconds(std::max(shinyCurrentcy, 0.1f));
        PlayShines();
    }
}

}  // namespace propbox
