/*
 * Connects the gun screen's controls to the player and carries the weapon's reports back to the
 * view. Taps, held fire and mode changes go out through GetPlayer, while the WeaponDisplay
 * overrides pass round counts, the shot flash and touch blocking to the magazine display, the
 * flash image and the canvas group. OnInit looks up the manager and settings handles the other
 * methods depend on, and SetData hands the chosen gun to both the display and the player. The fire
 * area sets isPress, Update polls it, and Leave clears it.
 */
#include "modes/gun/ScreenInGameGun.h"

#include "audio/AudioManager.h"
#include "engine/core/Assert.h"
#include "modes/gun/Player.h"
#include "services/ModeServices.h"
#include "ui/UiKit.h"
#include "ui/UIManager.h"

namespace propbox {

// Looked up on every call instead of being kept. It is null when the manager or its player is
// absent, so callers must cope with null.
Player* ScreenInGameGun::GetPlayer() const {
    GameManager* gm = gameManager.Get();
    return gm ? gm->player.Get() : nullptr;
}

void ScreenInGameGun::OnInit() {
    ScreenBase::OnInit();
    // A handle that is already set is kept; the services only fill in what is empty.
    if (!gameManager) gameManager = ModeServices::Game();
    if (!dataUser) dataUser = ModeServices::Settings();
    InitView();
    if (slider) slider->onValueChanged.AddListener([this](float v) { OnZoomValueChange(v); });
    if (toggleSingle) toggleSingle->onValueChanged.AddListener([this](bool on) { OnToggleSingleChange(on); });
    if (toggleBurst) toggleBurst->onValueChanged.AddListener([this](bool on) { OnToggleBurstChange(on); });
    if (toggleAuto) toggleAuto->onValueChanged.AddListener([this](bool on) { OnToggleAutoChange(on); });
    if (toggleShake) toggleShake->onValueChanged.AddListener([this](bool on) { OnToggleShakeChange(on); });
    UiKit::OnClick(btnCamEffect, [this] { OnBtnCamEffectClick(); });
    UiKit::OnClick(btnZoom, [this] { OnBtnZoomClick(); });
    UiKit::OnClick(btnSettings, [] {
        ModeServices::ShowSettings();
    });
    UiKit::OnClick(btnBack, [this] { Leave(); });
}

void ScreenInGameGun::Leave() {
    // The callback runs when the ad unit is through, by which time the screen may be gone. The
    // handle then gives null and nothing is done.
    engine::Handle<ScreenInGameGun> self(this);
    ModeServices::ShowAdUnit(*this, [self] {
        ScreenInGameGun* s = self.Get();
        if (!s) return;
        ModeServices::SetDone();
        ModeServices::LoadBannerAds();
        ModeServices::ShowWayBack(*s, "ScreenGunCollection");
        if (Player* p = s->GetPlayer()) p->ClearGun();
        if (UIManager* ui = ModeServices::Pages()) ui->HideScreen(kTypeName);
        // A press that never got its release would otherwise leave Update pulling the trigger and
        // NextFrameNeeded asking for frames.
        s->isPress = false;
    }, "back_gun_game");
}

void ScreenInGameGun::OnShow() {
    // Left while zoomed in, the view would stay zoomed with its controls hidden under a
    // zoom-out icon: it comes back unzoomed.
    if (isZoom) {
        Unzoom(GetPlayer());
    } else {
        // The camera is shared with the older in-game screen: this screen's slider applies.
        ApplyZoom();
    }
    if (imgZoom) imgZoom->sprite = spriteZoomOut;
    if (bulletUi) bulletUi->ResetBullet();
    if (camEffect) camEffect->ShowEffect();
    if (objStage) objStage->SetActive(true);
    if (Player* p = GetPlayer()) {
        // The player's shootType decides here: both the looks and the toggles are set from it, not
        // the other way round.
        ShowFireMode(p->shootType);
        ShowModeToggles(p->shootType, toggleSingle.Get(), toggleBurst.Get(), toggleAuto.Get(), toggleShake.Get());
    }
    ScreenBase::OnShow();
}

void ScreenInGameGun::OnHide() {
    ScreenBase::OnHide();
    if (camEffect) camEffect->HideEffect();
    if (objStage) objStage->SetActive(false);
}

void ScreenInGameGun::SetData(const GunData& data) {
    // Must come before gunData is overwritten, or the two ids would always match. Choosing the
    // same gun again leaves the slider where it was.
    if (data.id != gunData.id) ResetSlider();
    gunData = data;
    if (txtGunName) txtGunName->text = data.gunName;
    if (bulletUi) bulletUi->OnInit(data);
    Player* p = GetPlayer();
    PROPBOX_ASSERT(p, "the in-game gun screen has the main scene's player");
    if (p) p->SetGun(data);
}

void ScreenInGameGun::OnShootClick() {
    if (Player* p = GetPlayer()) p->TouchDown();
    ModeServices::SetDone();   // a shot is a main action
}

void ScreenInGameGun::SetMode(bool on, ShootType mode) {
    // A toggle that goes off reports here too. Going from Single to Auto, the call for Single with
    // false is dropped and only the call for Auto writes the mode.
    if (!on) return;
    if (Player* p = GetPlayer()) p->shootType = mode;
    ShowFireMode(mode);
    UiKit::Click();
}

void ScreenInGameGun::ShowFireMode(ShootType mode) {
    ShowFireModeLooks(mode, GetSceneObject().GetEngine().GetInput().HasAccelerometer());
}

void ScreenInGameGun::OnToggleSingleChange(bool on) { SetMode(on, ShootType::Single); }
void ScreenInGameGun::OnToggleBurstChange(bool on) { SetMode(on, ShootType::Burst); }
void ScreenInGameGun::OnToggleAutoChange(bool on) { SetMode(on, ShootType::Auto); }
void ScreenInGameGun::OnToggleShakeChange(bool on) { SetMode(on, ShootType::Shake); }

void ScreenInGameGun::OnBtnZoomClick() {
    ToggleZoom(GetPlayer());
    if (AudioManager* audio = ModeServices::Audio()) audio->PlayOnceShot(AudioType::CLICK);
}

void ScreenInGameGun::OnBtnCamEffectClick() {
    ToggleEffectPanel();
    UiKit::Click();
}

void ScreenInGameGun::SetBulletText() {
    if (bulletUi) bulletUi->SetBulletText();
}

void ScreenInGameGun::UpdateBullet(int count) {
    if (bulletUi) bulletUi->UpdateBullet(count);
}

void ScreenInGameGun::ShowFlashScreen() {
    DataBombUser* settings = dataUser.Get();
    engine::Image* flash = imgFlash.Get();
    // Missing settings count as the effect being off.
    if (!settings || !settings->HasEffect() || !flash) return;
    Flash(*flash, 0.05f);
}

void ScreenInGameGun::SetTakesTouches(bool on) {
    // The weapon passes false when its last round goes, and true if a check shortly afterwards
    // finds the magazine refilled.
    if (cvGroup) cvGroup->blocksRaycasts = on;
}

// The mode is read afresh each frame, so switching to or from Auto with the finger down takes
// effect at the next update. Nothing here spaces the shots: TouchPress is called once per frame.
void ScreenInGameGun::Update() {
    if (!isPress) return;
    Player* p = GetPlayer();
    if (p && p->shootType == ShootType::Auto) p->TouchPress();
}

}  // namespace propbox
