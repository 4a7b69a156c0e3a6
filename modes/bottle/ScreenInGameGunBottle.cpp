#include "modes/bottle/ScreenInGameGunBottle.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "engine/core/Assert.h"
#include "engine/devices/Devices.h"
#include "modes/bottle/BottleShots.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/gun/Gun.h"
#include "modes/gun/InputManager.h"
#include "modes/gun/Player.h"
#include "modes/gun/PopupOutOfBullet.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void ClickOnce() {
    if (AudioManager* a = ModeServices::Audio()) a->PlayOnceShot(AudioType::CLICK);
}
InputManager* Input() { return InputManager::HasInstance() ? InputManager::Instance() : nullptr; }
}  // namespace

Player* ScreenInGameGunBottle::GetPlayer() const {
    GameManager* game = ModeServices::Game();
    return game ? game->player.Get() : nullptr;
}

// The handle refers to the scene object, so the component is looked up on each call; null when
// either is absent.
GameLevelManager* ScreenInGameGunBottle::Manager() const {
    engine::SceneObject* o = gameLevelManager.Get();
    return o ? o->GetComponent<GameLevelManager>() : nullptr;
}

// Each control is optional: one that is not assigned gets no listener. OnShootClick, OnShootPress
// and OnPressUp are not wired here, so the fire control has to call them itself.
void ScreenInGameGunBottle::OnInit() {
    ScreenBase::OnInit();
    InitView();
    isZoom = false;
    if (slider) slider->onValueChanged.AddListener([this](float v) { OnZoomValueChange(v); });
    if (toggleSigle) toggleSigle->onValueChanged.AddListener([this](bool on) { OnToggleSingleChange(on); });
    if (toggleBurst) toggleBurst->onValueChanged.AddListener([this](bool on) { OnToggleBurstChange(on); });
    if (toggleAuto) toggleAuto->onValueChanged.AddListener([this](bool on) { OnToggleAutoChange(on); });
    if (toggleShake) toggleShake->onValueChanged.AddListener([this](bool on) { OnToggleShakeChange(on); });
    if (btnHome) btnHome->onClick.AddListener([this] { OnBtnHomeClick(); });
    if (btnSettings) btnSettings->onClick.AddListener([this] { OnBtnSettingClick(); });
    if (btnZoom) btnZoom->onClick.AddListener([this] { OnBtnZoomClick(); });
    if (btnCamEffect) btnCamEffect->onClick.AddListener([this] { OnBtnCamEffectClick(); });
    if (btnPlay) btnPlay->onClick.AddListener([this] { OnPlayClick(); });
}

void ScreenInGameGunBottle::OnShow() {
    ScreenBase::OnShow();
    leaving_ = false;
    if (bulletUi) bulletUi->cachcheCout = -1;
    if (InputManager* in = Input()) in->SetActive(true);
    Player* p = GetPlayer();
    if (p) {
        p->InitFlash();
        p->SetBottleMode(true);
        // Held upright at the foot of the field; a run starts with the player not yet started.
        p->GetTransform().SetLocalEulerAngles({0, 0, -90});
    }
    // Left while zoomed in, the view comes back unzoomed with its controls.
    if (isZoom) Unzoom(nullptr);   // the gun keeps its place at the foot of the field
    if (imgZoom) imgZoom->sprite = spriteZoomOut;
    if (btnPlay) btnPlay->GetSceneObject().SetActive(true);
    if (camEffect) camEffect->ShowEffect();
    if (objStage) objStage->SetActive(true);
    if (gameLevelManager) gameLevelManager->SetActive(true);
}

void ScreenInGameGunBottle::OnHide() {
    ScreenBase::OnHide();
    // Update does nothing while the screen is hidden, so a press left set here would start
    // automatic fire on the next showing without a finger down.
    isPress = false;
    if (gameLevelManager) gameLevelManager->SetActive(false);
    if (Player* p = GetPlayer()) p->SetIsStart(false);
    if (camEffect) camEffect->HideEffect();
    if (objStage) objStage->SetActive(false);
}

void ScreenInGameGunBottle::SetData(const GunData& gunData) {
    if (gunData.id != data.id) ResetSlider();
    data = gunData;
    if (bulletUi) bulletUi->OnInit(gunData);
    Player* p = GetPlayer();
    PROPBOX_ASSERT(p, "the bottle field has the bottle scene's player");
    if (!p) return;
    p->SetGun(gunData);
    // The gun's projectiles, made so that the field's bottles and walls feel them, and the gun
    // moved sideways so that its muzzle is on the line of fire the field shows.
    if (auto* gun = dynamic_cast<Gun*>(p->weapon.Get())) {
        gun->bulletPf = BottleShots::For(gun->bulletPf);
        engine::Transform& holder = p->GetTransform();
        engine::Vector3 at = holder.Position();
        at.x += BottleShots::kLineOfFireX - gun->MuzzlePosition().x;
        holder.SetPosition(at);
    }
}

void ScreenInGameGunBottle::OnShootClick() {
    touching_ = true;
    InputManager* in = Input();
    if (in) {
        const engine::Vector2 at = GetSceneObject().GetEngine().GetInput().PointerPosition();
        in->mousePos = {at.x, at.y, 0};
        in->isDown = true;
    }
    Player* p = in && in->player ? in->player.Get() : GetPlayer();
    if (p) p->TouchDown();
    ModeServices::SetDone();
}

// Fires at once in automatic mode, then Update repeats it each frame while isPress stays set. In
// the other modes the press is only remembered, so switching to automatic with the finger still
// down starts the fire.
void ScreenInGameGunBottle::OnShootPress() {
    isPress = true;
    if (Player* p = GetPlayer(); p && p->shootType == ShootType::Auto) p->TouchPress();
}

void ScreenInGameGunBottle::SetMode(bool on, int mode) {
    // A toggle also reports being switched off. Ignoring that keeps the mode of the one last
    // switched on, whichever of the two reports comes first.
    if (!on) return;
    if (Player* p = GetPlayer()) p->shootType = ShootType(mode);
}

void ScreenInGameGunBottle::OnToggleSingleChange(bool on) { SetMode(on, int(ShootType::Single)); }
void ScreenInGameGunBottle::OnToggleBurstChange(bool on) { SetMode(on, int(ShootType::Burst)); }
void ScreenInGameGunBottle::OnToggleAutoChange(bool on) { SetMode(on, int(ShootType::Auto)); }
void ScreenInGameGunBottle::OnToggleShakeChange(bool on) { SetMode(on, int(ShootType::Shake)); }

void ScreenInGameGunBottle::OnBtnZoomClick() {
    // The camera zooms; the gun stays at the foot of the field, where the bottles expect it.
    ToggleZoom(nullptr);
    ClickOnce();
}

void ScreenInGameGunBottle::OnBtnCamEffectClick() {
    ToggleEffectPanel();
    if (AudioManager* a = ModeServices::Audio()) a->PlaySound(AudioType::CLICK, false);
}

void ScreenInGameGunBottle::OnBtnHomeClick() {
    if (leaving_) return;
    leaving_ = true;
    engine::Handle<ScreenInGameGunBottle> self(this);
    ModeServices::ShowAdUnit(*this, [self] {
        ScreenInGameGunBottle* s = self.Get();
        UIManager* ui = ModeServices::Pages();
        if (!s || !ui) return;
        ui->HideScreen(kTypeName);
        ModeServices::SetPref("show_rate", ModeServices::GetPref("show_rate", 0) + 1);
        ui->ShowScreen("ScreenHomeGunBottle");
        if (Player* p = s->GetPlayer()) p->ClearGun();
        ClickOnce();
    }, "Home");
}

void ScreenInGameGunBottle::OnBtnInfoClick() { ClickOnce(); }
void ScreenInGameGunBottle::OnBtnAdsClick() { ClickOnce(); }

void ScreenInGameGunBottle::OnBtnSettingClick() {
    if (UIManager* ui = ModeServices::Pages()) ui->ShowPopup("PopupSettingBottle");
}

void ScreenInGameGunBottle::OnPlayClick() {
    ClickOnce();
    if (GameLevelManager* m = Manager()) m->OnPlayClick();
    // Stays hidden until OnShow brings it back, so the run is started once per showing.
    if (btnPlay) btnPlay->GetSceneObject().SetActive(false);
}

void ScreenInGameGunBottle::SetBulletText() {
    if (bulletUi) bulletUi->SetBulletText();
}

void ScreenInGameGunBottle::UpdateBulletText(int value) {
    if (bulletUi) bulletUi->UpdateBulletText(value);
}

void ScreenInGameGunBottle::UpdateBullet(int value) {
    if (bulletUi) bulletUi->UpdateBullet(value);
}

void ScreenInGameGunBottle::ShowFlashScreen() {
    engine::Image* flash = imgFlash.Get();
    DataBombUser* settings = ModeServices::Settings();
    // Switched off in the settings, effects stay off here too: no white flash on every shot.
    if (!flash || (settings && !settings->HasEffect())) return;
    // One flash a press at most (automatic fire flashes with its first shot), and never more
    // than three a second, whatever the fire rate: a strobing field is unsafe for some players.
    const double now = GetSceneObject().GetEngine().GetTime().unscaledTime;
    if (pressFlashed_ || now - lastFlash_ < engine::DeviceOverlay::kLeastFlashGap) return;
    lastFlash_ = now;
    pressFlashed_ = touching_;
    Flash(*flash, kFlashTime);
}

void ScreenInGameGunBottle::SetTakesTouches(bool on) {
    if (cvGroup) cvGroup->blocksRaycasts = on;
}

void ScreenInGameGunBottle::Update() {
    if (!isShowing) return;
    Player* p = GetPlayer();
    Weapon* w = p ? p->weapon.Get() : nullptr;
    // The weapon stops the screen's touches when its magazine runs dry; they come back with
    // the next rounds (the popup's reload, or a new level's).
    if (cvGroup && !cvGroup->blocksRaycasts && w && w->bulletCout > 0) SetTakesTouches(true);
    // The popup can cover the screen while a finger is down, so the release may not arrive here.
    // Clearing the press before the next line also keeps this frame from firing.
    if (PopupOutOfBullet* popup = popupOutOfBullet.Get(); popup && popup->IsShown()) isPress = false;
    if (isPress && p && p->shootType == ShootType::Auto) p->TouchPress();
}

}  // namespace propbox
