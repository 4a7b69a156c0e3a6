#include "modes/gun/ScreenInGameGun.h"

#include "audio/AudioManager.h"
#include "engine/world/WorldTweens.h"
#include "modes/gun/Player.h"
#include "services/ModeServices.h"
#include "ui/LocalizedText.h"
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
    cam = engine::Camera::Main();
    camSize = cam ? cam->orthographicSize : 5;
    zoomValue = 1;
    isCamEffect = false;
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
    ModeServices::ShowAdUnit([self] {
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
        zoomValue = 1;
        if (engine::Camera* c = cam.Get()) {
            engine::Tweens::Kill(*c);
            c->orthographicSize = camSize * (extraZoomValue + 1);
        }
        if (btnGroup) btnGroup->SetActive(true);
        if (Player* p = GetPlayer()) {
            engine::Tweens::Kill(p->GetTransform());
            engine::Vector3 at = p->GetTransform().Position();
            p->GetTransform().SetPosition({at.x, 1, at.z});
        }
    } else if (engine::Camera* c = cam.Get()) {
        // The camera is shared with the older in-game screen: this screen's slider applies.
        engine::Tweens::Kill(*c);
        c->orthographicSize = camSize * (extraZoomValue + 1);
    }
    isZoom = false;
    if (imgZoom) imgZoom->sprite = spriteZoomOut;
    if (bulletUi) bulletUi->ResetBullet();
    if (camEffect) camEffect->ShowEffect();
    if (objStage) objStage->SetActive(true);
    if (Player* p = GetPlayer()) ShowFireMode(p->shootType);
    ScreenBase::OnShow();
}

void ScreenInGameGun::OnHide() {
    ScreenBase::OnHide();
    if (camEffect) camEffect->HideEffect();
    if (objStage) objStage->SetActive(false);
}

void ScreenInGameGun::SetData(const GunData& data) {
    gunData = data;
    if (txtGunName) txtGunName->text = data.gunName;
    if (bulletUi) bulletUi->OnInit(data);
    if (Player* p = GetPlayer()) p->SetGun(data);
    else engine::Log::Error("ScreenInGameGun: no player to hand {0} to", data.gunName);
}

void ScreenInGameGun::OnShootClick() {
    if (Player* p = GetPlayer()) p->TouchDown();
}

void ScreenInGameGun::SetMode(bool on, ShootType mode) {
    if (!on) return;
    if (Player* p = GetPlayer()) p->shootType = mode;
    ShowFireMode(mode);
    Click();
}

void ScreenInGameGun::ShowFireMode(ShootType mode) {
    const engine::Sprite* icon = &spriteSingle;
    const char* hint = "gun_hint_single";
    switch (mode) {
    case ShootType::Single: break;
    case ShootType::Burst: icon = &spriteBurst, hint = "gun_hint_burst"; break;
    case ShootType::Auto: icon = &spriteAuto, hint = "gun_hint_auto"; break;
    case ShootType::Shake:
        icon = &spriteShake;
        // A phone is shaken; on a desktop the S key or a fast flick of the mouse stands in.
        hint = GetSceneObject().GetEngine().GetInput().HasAccelerometer() ? "gun_hint_shake" : "gun_hint_shake_desktop";
        break;
    }
    if (engine::Image* trigger = imgTrigger.Get()) trigger->sprite = *icon;
    if (engine::Text* text = txtFireHint.Get()) LocalizedText::Bind(*text, hint);
}

void ScreenInGameGun::OnToggleSingleChange(bool on) { SetMode(on, ShootType::Single); }
void ScreenInGameGun::OnToggleBurstChange(bool on) { SetMode(on, ShootType::Burst); }
void ScreenInGameGun::OnToggleAutoChange(bool on) { SetMode(on, ShootType::Auto); }
void ScreenInGameGun::OnToggleShakeChange(bool on) { SetMode(on, ShootType::Shake); }

void ScreenInGameGun::OnZoomValueChange(float value) {
    extraZoomValue = value;
    if (engine::Camera* c = cam.Get()) c->orthographicSize = (value + 1) * zoomValue * camSize;
}

void ScreenInGameGun::OnBtnZoomClick() {
    isZoom = !isZoom;
    engine::Camera* c = cam.Get();
    if (c) engine::Tweens::Kill(*c);
    Player* p = GetPlayer();
    if (isZoom) {
        zoomValue = kZoomIn;
        if (c) engine::Tweens::OrthoSize(*c, camSize * kZoomIn * (extraZoomValue + 1), kZoomTime);
        if (btnGroup) btnGroup->SetActive(false);
        if (p) p->ZoomIn();
        if (imgZoom) imgZoom->sprite = spriteZoomIn;
    } else {
        zoomValue = 1;
        if (btnGroup) btnGroup->SetActive(true);
        if (c) engine::Tweens::OrthoSize(*c, camSize * (extraZoomValue + 1), kZoomTime);
        if (p) p->ZoomOut();
        if (imgZoom) imgZoom->sprite = spriteZoomOut;
    }
    if (AudioManager::HasInstance()) AudioManager::Instance()->PlayOnceShot(AudioType::CLICK);
}

void ScreenInGameGun::OnBtnCamEffectClick() {
    isCamEffect = !isCamEffect;
    engine::Button* button = btnCamEffect.Get();
    if (button) button->interactable = false;
    if (engine::RectTransform* panel = rtfEffectButton.Get()) {
        float y = isCamEffect ? kPanelOut : panel->Size().y;
        engine::Tweens::Kill(*panel);
        engine::Tweens::AnchorPosY(*panel, y, kPanelTime).OnComplete([button] {
            if (button) button->interactable = true;
        });
    } else if (button) {
        button->interactable = true;
    }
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
    engine::Tweens::Kill(*flash);
    engine::Tweens::Fade(*flash, 1, 0.05f).OnComplete([flash] { engine::Tweens::Fade(*flash, 0, 0.05f); });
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
