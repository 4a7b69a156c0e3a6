/*
 * Drives the tab bar that leads to the mode scenes. Awake paints the gun tab as selected and wires
 * the buttons, and each click handler passes its own button, images, scene name and preference key
 * to Press, which moves the highlight and loads the scene. Tabs follow the engine's scene list,
 * read again whenever the bar is shown, so a mode whose scene is absent has no button.
 */
#include "shell/UiSelectMode.h"

#include "audio/AudioManager.h"

namespace propbox {

void UiSelectMode::Awake() {
    btnDefaultColor = kDefaultColor;
    if (engine::Image* i = imgGunIcon.Get()) i->color = kSelectedIcon;
    if (engine::Image* i = imgbtnGun.Get()) i->color = kSelectedBackground;
    // The flag keeps a repeated Awake from adding a second listener, which would run Press twice
    // for one click.
    if (!subscribed_) {
        subscribed_ = true;
        if (btnGun) btnGun->onClick.AddListener([this] { OnBtnGunClick(); });
        if (btnBomb) btnBomb->onClick.AddListener([this] { OnBtnBombClick(); });
        if (btnMine) btnMine->onClick.AddListener([this] { OnBtnMineClick(); });
        if (btnBottle) btnBottle->onClick.AddListener([this] { OnBtnBottleClick(); });
    }
    RefreshTabs();
}

void UiSelectMode::RefreshTabs() {
    engine::Engine& e = GetSceneObject().GetEngine();
    auto place = [&](engine::Button* b, const std::string& scene) {
        if (b) b->GetSceneObject().SetActive(e.HasScene(scene));
    };
    place(btnGun.Get(), gunMode);
    place(btnBomb.Get(), bombMode);
    place(btnMine.Get(), mineMode);
    place(btnBottle.Get(), bottleMode);
}

void UiSelectMode::Show(bool isShow) {
    engine::Canvas* c = canvas.Get();
    if (!c) {
        engine::Log::Error("UiSelectMode has no canvas");
        return;
    }
    c->SetEnabled(isShow);
    c->GetSceneObject().SetActive(isShow);
    // Hiding stops here; badges and tabs are brought up to date on the next showing.
    if (!isShow) return;
    RefreshTabs();
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    if (engine::SceneObject* d = notiGun.Get()) d->SetActive(prefs.GetInt("noti_gun", 0) == 1);
    if (engine::SceneObject* d = notiBomb.Get()) d->SetActive(prefs.GetInt("noti_bomb", 0) == 1);
    if (engine::SceneObject* d = notiMine.Get()) d->SetActive(prefs.GetInt("noti_mine", 0) == 1);
}

// Puts every tab back to its unselected look and makes it clickable, including the one disabled by
// an earlier press. Press calls this before marking its own tab, since the reverse order would
// wipe the new highlight.
void UiSelectMode::ResetTabs() {
    for (engine::Button* b : {btnGun.Get(), btnBomb.Get(), btnMine.Get(), btnBottle.Get()})
        if (b) b->interactable = true;
    for (engine::Image* i : {imgGunIcon.Get(), imgBombIcon.Get(), imgMineIcon.Get(), imgBottleIcon.Get()})
        if (i) i->color = kIcon;
    for (engine::Image* i : {imgbtnGun.Get(), imgbtnBomb.Get(), imgbtnMine.Get(), imgbtnBottle.Get()})
        if (i) i->color = btnDefaultColor;
}

void UiSelectMode::Press(engine::Button* button, engine::Image* icon, engine::Image* background,
                         const std::string& scene, const char* key) {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
    ResetTabs();
    if (icon) icon->color = kSelectedIcon;
    if (background) background->color = kSelectedBackground;
    if (button) button->interactable = false;
    auto& prefs = GetSceneObject().GetEngine().Prefs();
    // A badge shows only while its value is 1, so storing 2 retires it after the first press. A
    // key that is unset reads as 0 and stays untouched.
    if (prefs.GetInt(key, 0) == 1) prefs.SetInt(key, 2);
    engine::Engine& e = GetSceneObject().GetEngine();
    if (!e.HasScene(scene)) {
        engine::Log::Error("There is no scene {0}", scene);
        return;
    }
    e.LoadScene(scene);
}

void UiSelectMode::OnBtnGunClick() { Press(btnGun.Get(), imgGunIcon.Get(), imgbtnGun.Get(), gunMode, "noti_gun"); }
void UiSelectMode::OnBtnBombClick() { Press(btnBomb.Get(), imgBombIcon.Get(), imgbtnBomb.Get(), bombMode, "noti_bomb"); }
void UiSelectMode::OnBtnMineClick() { Press(btnMine.Get(), imgMineIcon.Get(), imgbtnMine.Get(), mineMode, "noti_mine"); }
void UiSelectMode::OnBtnBottleClick() {
    Press(btnBottle.Get(), imgBottleIcon.Get(), imgbtnBottle.Get(), bottleMode, "noti_gun");
}

}  // namespace propbox
