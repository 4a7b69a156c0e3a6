// ScreenInGame.h — the older in-game gun screen, opened from the gun list of ScreenHome: the
// gun in hand fires through the shared touch state of InputManager; fire-mode toggles, zoom,
// weather, the magazine display and the shot flash as on ScreenInGameGun; its home button
// goes back to the list through the interstitial "Home".
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "modes/gun/BulletUi.h"
#include "modes/gun/CamEffect.h"
#include "modes/gun/FireModeLooks.h"
#include "modes/gun/GunData.h"
#include "modes/gun/GunScreenView.h"
#include "modes/gun/ShootType.h"
#include "modes/gun/WeaponDisplay.h"
#include "ui/ScreenBase.h"

namespace propbox {

class Player;

// The zoom, slider and weather panel come from GunScreenView, the trigger's looks from
// FireModeLooks.
class ScreenInGame : public ScreenBase, public WeaponDisplay, public GunScreenView, public FireModeLooks {
    PROPBOX_TYPE_NAME(ScreenInGame)
public:
    int32_t count = 0;
    engine::Handle<BulletUi> bulletUi;
    engine::Handle<engine::Image> imgFlash;
    engine::Handle<engine::Toggle> toggleSigle, toggleBurst, toggleAuto, toggleShake;
    engine::Handle<engine::SceneObject> objStar;
    engine::Handle<CamEffect> camEffect;
    bool isPress = false;
    GunData data;
    // Authored controls and looks.
    engine::Handle<engine::Button> btnHome, btnSettings, btnZoom;
    engine::Handle<engine::SceneObject> objStage;   // the backdrop behind the gun
    engine::Handle<engine::Text> txtGunName;

    void OnInit() override;
    void OnShow() override;
    // Leaving while zoomed in gives the shared camera and the gun their places back.
    void OnHide() override;

    // Takes up the gun of `gunData` (its magazine shown) and keeps the entry.
    void SetData(const GunData& gunData);
    // A fire touch begins: its place goes to the input manager, the player starts the shot.
    void OnShootClick();
    // A frame of a held fire touch.
    void OnShootPress();
    void OnPressUp();
    void OnToggleSingleChange(bool on);
    void OnToggleBurstChange(bool on);
    void OnToggleAutoChange(bool on);
    void OnToggleShakeChange(bool on);
    void OnBtnZoomClick();
    void OnBtnCamEffectClick();
    void OnBtnHomeClick();
    void OnBtnInfoClick();
    void OnBtnAdsClick();
    void OnBtnSettingClick();
    void OnBtnFavoriteClick() {}
    void SetCamSize(float size) { camSize = size; }
    void UpdateBulletText(int bullets);

    void SetBulletText() override;
    void UpdateBullet(int bullets) override;
    void ShowFlashScreen() override;
    void SetTakesTouches(bool on) override;

    void Update() override;   // held fire in automatic mode
    double NextFrameNeeded() const override { return isPress ? 0 : kNoFrameNeeded; }

    Player* GetPlayer() const;   // the input manager's player (the gun simulator's)

private:
    void SetMode(bool on, ShootType mode);
    void ShowFireMode(ShootType mode);
    bool leaving_ = false;
};

}  // namespace propbox
