#include "modes/gun/ScreenInGameGun.h"

#include "audio/AudioManager.h"
#include "modes/gun/Player.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
void Click() {
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlaySound(AudioType::CLICK, false);
}
}  // namespace

Player* ScreenInGameGun::GetPlayer() const {
    GameManager* gm = gameManager.Get();
    return gm ? gm->player.Get() : nullptr;
}

void ScreenInGameGun::OnInit() {
    ScreenBase::OnInit();
    if (!gameManager && GameManager::HasInstance()) gameManager = GameManager::Instance();
    if (!dataUser && DataManager::HasInstance()) dataUser = DataManager::Instance()->GetData<DataBombUser>();
    InitView();
    if (slider) slider->onValueChanged.AddListener([this](float v) { OnZoomValueChange(v); });
    if (toggleSingle) toggleSingle->onValueChanged.AddListener([this](bool on) { OnToggleSingleChange(on); });
    if (toggleBurst) toggleBurst->onValueChanged.AddListener([this](bool on) { OnToggleBurstChange(on); });
    if (toggleAuto) toggleAuto->onValueChanged.AddListener([this](bool on) { OnToggleAutoChange(on); });
    if (toggleShake) toggleShake->onValueChanged.AddListener([this](bool on) { OnToggleShakeChange(on); });
    if (btnCamEffect) btnCamEffect->onClick.AddListener([this] { Click(); OnBtnCamEffectClick(); });
    if (btnZoom) btnZoom->onClick.AddListener([this] { Click(); OnBtnZoomClick(); });
    if (btnSettings) btnSettings->onClick.AddListener([] {
        Click();
        if (UIManager::HasInstance()) UIManager::Instance()->ShowPopup("PopupSetting");
    });
    if (btnBack) btnBack->onClick.AddListener([this] { Click(); Leave(); });
}

void ScreenInGameGun::Leave() {
    engine::Handle<ScreenInGameGun> self(this);
    ModeServices::ShowAdUnit(*this, [self] {
        ScreenInGameGun* s = self.Get();
        if (!s) return;
        ModeServices::SetDone();
        ModeServices::LoadBannerAds();
        if (UIManager::HasInstance()) UIManager::Instance()->ShowScreen("ScreenGunCollection");
        if (Player* p = s->GetPlayer()) p->ClearGun();
        if (UIManager::HasInstance()) UIManager::Instance()->HideScreen(kTypeName);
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
    if (data.id != gunData.id) ResetSlider();
    gunData = data;
    if (txtGunName) txtGunName->text = data.gunName;
    if (bulletUi) bulletUi->OnInit(data);
    if (Player* p = GetPlayer()) p->SetGun(data);
    else engine::Log::Error("ScreenInGameGun: no player to hand {0} to", data.gunName);
}

void ScreenInGameGun::OnShootClick() {
    if (Player* p = GetPlayer()) p->TouchDown();
    ModeServices::SetDone();   // a shot is a main action
}

void ScreenInGameGun::SetMode(bool on, ShootType mode) {
    if (!on) return;
    if (Player* p = GetPlayer()) p->shootType = mode;
    ShowFireMode(mode);
    Click();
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
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
}

void ScreenInGameGun::OnBtnCamEffectClick() {
    ToggleEffectPanel();
    Click();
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
    if (!settings || !settings->HasEffect() || !flash) return;
    Flash(*flash, 0.05f);
}

void ScreenInGameGun::SetTakesTouches(bool on) {
    if (cvGroup) cvGroup->blocksRaycasts = on;
}

void ScreenInGameGun::Update() {
    if (!isPress) return;
    Player* p = GetPlayer();
    if (p && p->shootType == ShootType::Auto) p->TouchPress();
}

}  // namespace propbox
