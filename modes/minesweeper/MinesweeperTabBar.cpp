/*
 * Drives a row of scene tabs. At start-up it connects each usable tab to its handler and marks the
 * mine tab as selected. Every click then takes one shared path that recolours the row, retires the
 * tab's notification and asks the engine to load the scene. The dots are read from saved prefs
 * when the bar is shown, not when a tab is pressed.
 */
#include "modes/minesweeper/MinesweeperTabBar.h"

#include "audio/AudioManager.h"
#include "modes/minesweeper/MineServices.h"

namespace propbox {

namespace {
// Same red, green and blue as btnDefaultColor but with alpha 1 instead of 0, so selecting a tab
// makes its background appear.
const engine::Color kSelectedBackground{0.9607843f, 0.9254902f, 0.36862746f, 1};
const engine::Color kSelectedIcon{1, 0.972549f, 0, 1};
}  // namespace

void MinesweeperTabBar::Awake() {
    engine::Engine& e = GetSceneObject().GetEngine();
    struct Tab {
        engine::Handle<engine::Button>& button;
        const std::string& scene;
        void (MinesweeperTabBar::*press)();
    };
    Tab tabs[] = {{btnGun, gunMode, &MinesweeperTabBar::OnBtnGunClick},
                  {btnBomb, bombMode, &MinesweeperTabBar::OnBtnBombClick},
                  {btnMine, mineMode, &MinesweeperTabBar::OnBtnMineClick},
                  {btnBottle, bottleMode, &MinesweeperTabBar::OnBtnBottleClick}};
    for (Tab& t : tabs) {
        engine::Button* b = t.button.Get();
        if (!b) continue;
        if (!e.HasScene(t.scene)) {
            b->GetSceneObject().SetActive(false);
            continue;
        }
        // The member pointer is copied into the listener because the tabs array is gone once Awake
        // returns.
        b->onClick.AddListener([this, press = t.press] { (this->*press)(); });
    }
    // This bar lives in the minesweeper scene: its own tab is the selected one.
    ResetTabs();
    Highlight(imgMineIcon.Get(), imgbtnMine.Get(), btnMine.Get());
}

void MinesweeperTabBar::Show(bool isShow) {
    if (bar) bar->SetActive(isShow);
    if (!isShow) return;
    // Dots are refreshed on showing only: 1 lights a dot, while 2, written after a press, keeps it
    // dark.
    auto dot = [](engine::Handle<engine::SceneObject>& o, const char* key) {
        if (o) o->SetActive(MineServices::GetPref(key) == 1);
    };
    dot(notiBomb, "noti_bomb");
    dot(notiGun, "noti_gun");
    dot(notiMine, "noti_mine");
}

// Clears the previous selection, so it has to run before Highlight, or it would wipe the new one.
void MinesweeperTabBar::ResetTabs() {
    for (auto* b : {btnGun.Get(), btnBomb.Get(), btnMine.Get(), btnBottle.Get()})
        if (b) b->interactable = true;
    for (auto* i : {imgGunIcon.Get(), imgBombIcon.Get(), imgMineIcon.Get(), imgBottleIcon.Get()})
        if (i) i->color = engine::Color::White();
    for (auto* i : {imgbtnGun.Get(), imgbtnBomb.Get(), imgbtnMine.Get(), imgbtnBottle.Get()})
        if (i) i->color = btnDefaultColor;
}

void MinesweeperTabBar::Highlight(engine::Image* icon, engine::Image* background, engine::Button* button) {
    if (icon) icon->color = kSelectedIcon;
    if (background) background->color = kSelectedBackground;
    // The selected tab stops taking clicks, so its scene can't be requested again from here.
    if (button) button->interactable = false;
}

void MinesweeperTabBar::Press(const std::string& scene, const char* key, engine::Handle<engine::Image>& icon,
                              engine::Handle<engine::Image>& background, engine::Handle<engine::Button>& button) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
    ResetTabs();
    Highlight(icon.Get(), background.Get(), button.Get());
    // Only 1 moves to 2; a key holding 0 stays 0, so a press never marks a notification that
    // wasn't pending.
    if (MineServices::GetPref(key) == 1) MineServices::SetPref(key, 2);
    engine::Engine& e = GetSceneObject().GetEngine();
    // Scene names are public fields that can change after Awake filtered the tabs, so the name is
    // checked again before loading.
    if (!e.HasScene(scene)) {
        engine::Log::Error("Scene {0} is not registered", scene);
        return;
    }
    e.LoadScene(scene);
}

}  // namespace propbox
