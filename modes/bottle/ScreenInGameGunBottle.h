// ScreenInGameGunBottle.h — the bottle shooter's game screen: a run of the level manager over
// the field, the gun at the bottom firing straight up when the field is touched, the fire-mode
// toggles, zoom, the weather panel, the magazine display and the shot flash. The gun's reports
// (rounds, flash, touches) come here while it is shown.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "modes/gun/BulletUi.h"
#include "modes/gun/CamEffect.h"
#include "modes/gun/GunData.h"
#include "modes/gun/GunScreenView.h"
#include "modes/gun/WeaponDisplay.h"
#include "ui/ScreenBase.h"

namespace propbox {

class Player;
class GameLevelManager;
class PopupOutOfBullet;

// The zoom, slider and weather panel come from the gun simulator's GunScreenView.
class ScreenInGameGunBottle : public ScreenBase, public WeaponDisplay, public GunScreenView {
    PROPBOX_TYPE_NAME(ScreenInGameGunBottle)
public:
    static constexpr float kFlashTime = 0.05f;

    int32_t count = 0;
    engine::Handle<BulletUi> bulletUi;
    engine::Handle<engine::Image> imgFlash;
    engine::Handle<engine::Toggle> toggleSigle, toggleBurst, toggleAuto, toggleShake;
    engine::Handle<engine::SceneObject> objStar;
    engine::Handle<engine::SceneObject> gameLevelManager;    // carries the GameLevelManager
    bool isPress = false;
    GunData data;

    // Authored beside them: the weather filters' buttons, the page's buttons, the play control
    // of the field (the run waits for it) and the field's backdrop.
    engine::Handle<CamEffect> camEffect;
    engine::Handle<engine::Button> btnHome, btnSettings, btnZoom, btnPlay;
    engine::Handle<engine::SceneObject> objStage;
    engine::Handle<PopupOutOfBullet> popupOutOfBullet;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;

    // Gives the game's player the gun of `gunData` for this run.
    void SetData(const GunData& gunData);
    void OnShootClick();
    void OnPressUp() {
        isPress = false;
        touching_ = pressFlashed_ = false;
    }
    void OnShootPress();
    void OnToggleSingleChange(bool on);
    void OnToggleBurstChange(bool on);
    void OnToggleAutoChange(bool on);
    void OnToggleShakeChange(bool on);
    void OnBtnZoomClick();
    void OnBtnCamEffectClick();
    void SetCamSize(float size) { camSize = size; }
    void OnBtnHomeClick();
    void OnBtnInfoClick();
    void OnBtnAdsClick();
    void OnBtnSettingClick();
    void OnPlayClick();   // the play control: the bottles start moving

    void SetBulletText() override;
    void UpdateBulletText(int value);
    void UpdateBullet(int value) override;
    void ShowFlashScreen() override;
    void SetTakesTouches(bool on) override;

    void Update() override;

    Player* GetPlayer() const;
    GameLevelManager* Manager() const;

private:
    void SetMode(bool on, int mode);
    bool leaving_ = false;
    bool touching_ = false;       // a finger is on the field
    bool pressFlashed_ = false;   // this touch has flashed the field already
    double lastFlash_ = -1e9;     // real time of the last full flash
};

}  // namespace propbox
