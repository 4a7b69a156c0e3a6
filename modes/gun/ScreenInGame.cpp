/*
 * Connects the on-screen controls of the older gun screen to the player, the shared input state
 * and the magazine display. A touch goes through OnShootClick and OnShootPress to the player, and
 * Update repeats the press while it is held in automatic mode. SetData hands a gun to the display
 * and the player; the fire mode itself lives in the player's shootType, which the toggles write
 * and OnShow reads back. Leaving goes through an ad, and only its callback changes pages.
 */
#include "modes/gun/ScreenInGame.h"

#include "audio/AudioManager.h"
#include "core/GameManager.h"
#include "engine/core/Assert.h"
#include "engine/core/CheckedNumber.h"
#include "modes/gun/InputManager.h"
#include "modes/gun/Player.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void ClickOnce() {
    if (AudioManager* audio = ModeServices::Audio()) audio->PlayOnceShot(AudioType::CLICK);
}
// Checks HasInstance before asking for the instance, so callers get null when there is no input
// manager.
InputManager* Input() { return InputManager::HasInstance() ? InputManager::Instance() : nullptr; }
}  // namespace

// Can return null when neither source has a player, so callers check the result.
Player* ScreenInGame::GetPlayer() const {
    if (InputManager* input = Input())
        if (Player* p = input->player.Get()) return p;
    // Before the input manager's first frame its player is not taken yet.
    GameManager* game = ModeServices::Game();
    return game ? game->player.Get() : nullptr;
}

void ScreenInGame::OnInit() {
    ScreenBase::OnInit();
    InitView();
    if (slider) slider->onValueChanged.AddListener([this](float v) { OnZoomValueChange(v); });
    if (toggleSigle) toggleSigle->onValueChanged.AddListener([this](bool on) { OnToggleSingleChange(on); });
    if (toggleBurst) toggleBurst->onValueChanged.AddListener([this](bool on) { OnToggleBurstChange(on); });
    if (toggleAuto) toggleAuto->onValueChanged.AddListener([this](bool on) { OnToggleAutoChange(on); });
    if (toggleShake) toggleShake->onValueChanged.AddListener([this](bool on) { OnToggleShakeChange(on); });
    // The controls of the layout: home, settings, zoom and the weather panel.
    if (btnHome) btnHome->onClick.AddListener([this] { OnBtnHomeClick(); });
    if (btnSettings) btnSettings->onClick.AddListener([this] { OnBtnSettingClick(); });
    if (btnZoom) btnZoom->onClick.AddListener([this] { OnBtnZoomClick(); });
    if (btnCamEffect) btnCamEffect->onClick.AddListener([this] { OnBtnCamEffectClick(); });
}

void ScreenInGame::OnShow() {
    ScreenBase::OnShow();
    // The home button locks itself when pressed; showing the screen again is what unlocks it.
    leaving_ = false;
    if (bulletUi) bulletUi->ResetBullet();
    if (InputManager* input = Input()) input->SetActive(true);
    if (camEffect) camEffect->ShowEffect();
    if (objStage) objStage->SetActive(true);
    // The camera is shared with the other gun screen: this screen's own zoom applies.
    ApplyZoom();
    if (imgZoom) imgZoom->sprite = isZoom ? spriteZoomIn : spriteZoomOut;
    if (Player* p = GetPlayer()) {
        // The looks and toggles are set from the player's current mode, so they match the way the
        // gun will really fire.
        ShowFireMode(p->shootType);
        ShowModeToggles(p->shootType, toggleSigle.Get(), toggleBurst.Get(), toggleAuto.Get(), toggleShake.Get());
    }
}

void ScreenInGame::OnHide() {
    ScreenBase::OnHide();
    // Unzoom runs only when zoomed in, so an unzoomed exit leaves the camera and gun alone.
    if (isZoom) Unzoom(GetPlayer());
    // The release may not reach a hidden screen, so the held state is ended here. Otherwise Update
    // would have an old press to repeat in automatic mode.
    isPress = false;
    if (InputManager* input = Input()) input->isDown = false;
    if (camEffect) camEffect->HideEffect();
    if (objStage) objStage->SetActive(false);
}

void ScreenInGame::SetData(const GunData& gunData) {
    // Compared before `data` is overwritten: taking up the same gun again keeps the slider where
    // it is, and another gun resets it.
    if (gunData.id != data.id) ResetSlider();
    data = gunData;
    if (txtGunName) txtGunName->text = gunData.gunName;
    if (bulletUi) bulletUi->OnInit(gunData);
    Player* p = GetPlayer();
    PROPBOX_ASSERT(p, "the older in-game screen has the main scene's player");
    if (p) p->SetGun(gunData);
}

// The touch position and isDown are written before TouchDown, so the player's shot starts with the
// input state already current.
void ScreenInGame::OnShootClick() {
    if (InputManager* input = Input()) {
        const engine::Vector2 at = GetSceneObject().GetEngine().GetInput().PointerPosition();
        input->mousePos = {at.x, at.y, 0};
        input->isDown = true;
    }
    if (Player* p = GetPlayer()) p->TouchDown();
    ModeServices::SetDone();
}

void ScreenInGame::OnShootPress() {
    isPress = true;
    if (Player* p = GetPlayer()) p->TouchPress();
    ModeServices::SetDone();
}

void ScreenInGame::OnPressUp() {
    isPress = false;
    if (InputManager* input = Input()) input->isDown = false;
}

// Only automatic mode repeats a held press. In the other modes the player gets the single
// TouchPress from the touch itself. isPress also makes NextFrameNeeded ask for frames, which keeps
// this running while the finger is down.
void ScreenInGame::Update() {
    if (!isPress) return;
    Player* p = GetPlayer();
    if (p && p->shootType == ShootType::Auto) OnShootPress();
}

// Changing toggles can report one going off as well as one going on; only the "on" sets the mode,
// so the order of the two does not matter.
void ScreenInGame::SetMode(bool on, ShootType mode) {
    if (!on) return;
    if (Player* p = GetPlayer()) p->shootType = mode;
    ShowFireMode(mode);
}

void ScreenInGame::ShowFireMode(ShootType mode) {
    ShowFireModeLooks(mode, GetSceneObject().GetEngine().GetInput().HasAccelerometer());
}

void ScreenInGame::OnToggleSingleChange(bool on) { SetMode(on, ShootType::Single); }
void ScreenInGame::OnToggleBurstChange(bool on) { SetMode(on, ShootType::Burst); }
void ScreenInGame::OnToggleAutoChange(bool on) { SetMode(on, ShootType::Auto); }
void ScreenInGame::OnToggleShakeChange(bool on) { SetMode(on, ShootType::Shake); }

void ScreenInGame::OnBtnZoomClick() {
    ToggleZoom(GetPlayer());
    ClickOnce();
}

void ScreenInGame::OnBtnCamEffectClick() {
    ToggleEffectPanel();
    ClickOnce();
}

// The page changes in the ad's callback, which holds a handle because the screen may be gone by
// then.
void ScreenInGame::OnBtnHomeClick() {
    if (leaving_) return;   // a second press while the interstitial is up
    leaving_ = true;
    engine::Handle<ScreenInGame> self(this);
    ModeServices::ShowAdUnit(*this, [self] {
        ScreenInGame* s = self.Get();
        if (!s) return;
        // Hidden while the gun is still in hand, so that OnHide can undo the zoom on it; ClearGun
        // follows further down.
        if (UIManager* ui = ModeServices::Pages()) ui->HideScreen(kTypeName);
        // Raised before ScreenHome is shown, because its OnShow reads the value to decide on the
        // rating popup. The sum saturates, so a very large count cannot wrap round and come back
        // to 1.
        ModeServices::SetPref("show_rate", engine::SaturatingAdd(ModeServices::GetPref("show_rate"), 1));
        if (UIManager* ui = ModeServices::Pages()) ui->ShowScreen("ScreenHome");
        if (Player* p = s->GetPlayer()) p->ClearGun();
        ClickOnce();
    }, "Home");
}

void ScreenInGame::OnBtnInfoClick() { ClickOnce(); }
void ScreenInGame::OnBtnAdsClick() { ClickOnce(); }

void ScreenInGame::OnBtnSettingClick() {
    ModeServices::ShowSettings();
}

// This and the next two methods pass the magazine display's updates on to bulletUi and do nothing
// without one.
void ScreenInGame::UpdateBulletText(int bullets) {
    if (bulletUi) bulletUi->UpdateBulletText(bullets);
}

void ScreenInGame::SetBulletText() {
    if (bulletUi) bulletUi->SetBulletText();
}

void ScreenInGame::UpdateBullet(int bullets) {
    if (bulletUi) bulletUi->UpdateBullet(bullets);
}

void ScreenInGame::ShowFlashScreen() {
    engine::Image* flash = imgFlash.Get();
    if (flash) Flash(*flash, 0.05f);
}

// Switches touch blocking for the whole canvas group at once, without disabling the controls one
// by one.
void ScreenInGame::SetTakesTouches(bool on) {
    if (cvGroup) cvGroup->blocksRaycasts = on;
}

}  // namespace propbox
