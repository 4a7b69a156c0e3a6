// ScreenInGameGun.h — the screen where the user fires the chosen gun: the fire area, four
// fire-mode toggles, the zoom button and slider, the weather panel, the magazine display and
// the white shot flash. Weapons report to it through WeaponDisplay.
#pragma once

#include "core/GameManager.h"
#include "data/DataBombUser.h"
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
class ScreenInGameGun : public ScreenBase, public WeaponDisplay, public GunScreenView, public FireModeLooks {
    PROPBOX_TYPE_NAME(ScreenInGameGun)
public:
    engine::Handle<BulletUi> bulletUi;
    engine::Handle<engine::Image> imgFlash;
    engine::Handle<engine::Toggle> toggleSingle, toggleBurst, toggleAuto, toggleShake;
    engine::Handle<engine::SceneObject> objStar;
    engine::Handle<CamEffect> camEffect;
    engine::Handle<engine::Button> btnZoom, btnBack, btnSettings;
    bool isPress = false;        // the fire area is held
    GunData gunData;
    engine::Handle<GameManager> gameManager;
    engine::Handle<DataBombUser> dataUser;
    engine::Handle<engine::SceneObject> objStage;   // the backdrop behind the gun (authored)
    engine::Handle<engine::Text> txtGunName;         // the gun's name in the top bar (authored)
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
    void OnBtnZoomClick();
    void OnBtnCamEffectClick();

    void SetBulletText() override;
    void UpdateBullet(int count) override;
    void ShowFlashScreen() override;
    void SetTakesTouches(bool on) override;

    void Update() override;   // held fire in automatic mode
    double NextFrameNeeded() const override { return isPress ? 0 : kNoFrameNeeded; }

private:
    Player* GetPlayer() const;
    void SetMode(bool on, ShootType mode);
    void Leave();   // the back button, after its interstitial
};

}  // namespace propbox
