// ScreenInGameGun.h — the screen where the user fires the chosen gun: the fire area, four
// fire-mode toggles, the zoom button and slider, the weather panel, the magazine display and
// the white shot flash. Weapons report to it through WeaponDisplay.
#pragma once

#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Camera.h"
#include "modes/gun/BulletUi.h"
#include "modes/gun/CamEffect.h"
#include "modes/gun/GunData.h"
#include "modes/gun/ShootType.h"
#include "modes/gun/WeaponDisplay.h"
#include "ui/ScreenBase.h"

namespace propbox {

class Player;

class ScreenInGameGun : public ScreenBase, public WeaponDisplay {
    PROPBOX_TYPE_NAME(ScreenInGameGun)
public:
    static constexpr float kZoomIn = 0.85f;
    static constexpr float kZoomTime = 1.0f;
    static constexpr float kPanelTime = 0.5f;
    static constexpr float kPanelOut = -30;   // the weather panel's anchored y when out

    engine::Handle<engine::Slider> slider;
    engine::Handle<BulletUi> bulletUi;
    engine::Handle<engine::Image> imgFlash;
    engine::Handle<engine::Toggle> toggleSingle, toggleBurst, toggleAuto, toggleShake;
    engine::Handle<engine::Image> imgZoom;
    engine::Sprite spriteZoomIn, spriteZoomOut;
    engine::Handle<engine::SceneObject> objStar;
    engine::Handle<engine::Button> btnCamEffect;
    engine::Handle<engine::RectTransform> rtfEffectButton;   // the weather panel
    engine::Handle<CamEffect> camEffect;
    engine::Handle<engine::SceneObject> btnGroup;            // hidden while zoomed in
    engine::Handle<engine::Button> btnZoom, btnBack, btnSettings;
    bool isPress = false;        // the fire area is held
    bool isZoom = false;
    bool isCamEffect = false;    // the weather panel is out
    GunData gunData;
    engine::Handle<engine::Camera> cam;
    float camSize = 5;
    float zoomValue = 1;         // 1, or kZoomIn while zoomed in
    float extraZoomValue = 0;    // the slider's value
    engine::Handle<GameManager> gameManager;
    engine::Handle<DataBombUser> dataUser;
    engine::Handle<engine::SceneObject> objStage;   // the backdrop behind the gun (authored)
    engine::Handle<engine::Text> txtGunName;         // the gun's name in the top bar (authored)
    // The trigger button of the fire area shows the fire mode's icon, and the hint under it
    // says how to fire in that mode (authored).
    engine::Handle<engine::Image> imgTrigger;
    engine::Sprite spriteSingle, spriteBurst, spriteAuto, spriteShake;
    engine::Handle<engine::Text> txtFireHint;
    void ShowFireMode(ShootType mode);

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

    void SetData(const GunData& data);
    void OnShootClick();
    void OnShootPress() { isPress = true; }
    void OnPressUp() { isPress = false; }
    void OnToggleSingleChange(bool on);
    void OnToggleBurstChange(bool on);
    void OnToggleAutoChange(bool on);
    void OnToggleShakeChange(bool on);
    void OnZoomValueChange(float value);
    void OnBtnZoomClick();
    void OnBtnCamEffectClick();

    void SetBulletText() override;
    void UpdateBullet(int count) override;
    void ShowFlashScreen() override;
    void SetTakesTouches(bool on) override;

    void Update() override;   // held fire in automatic mode

private:
    Player* GetPlayer() const;
    void SetMode(bool on, ShootType mode);
    void Leave();   // the back button, after its interstitial
};

}  // namespace propbox
