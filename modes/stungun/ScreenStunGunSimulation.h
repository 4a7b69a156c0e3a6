// ScreenStunGunSimulation.h — the screen of the chosen stun gun: the trigger area, the charge
// meter, the recharge panel shown when the charge is spent, the sliding colour panel, the
// hint shown until the first press, and the back, settings and stun gun settings buttons.
// The gun and its backdrop stand in the world behind it while it shows.
#pragma once

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/ScreenBase.h"

namespace propbox {

class DataBombUser;
class DataStunGunUser;
class PlayerStunGun;
class StunGunInput;

class ScreenStunGunSimulation : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenStunGunSimulation)
public:
    engine::Handle<engine::Button> btnSettings;        // the app settings popup
    engine::Handle<engine::Button> btnBack;
    engine::Handle<engine::Button> btnColor;           // slides the colour panel; its arrow mirrored by scale
    engine::Handle<engine::Button> btnRecharge;
    engine::Handle<engine::Button> btnStunGunSettings; // the stun gun's own switches, beside btnSettings
    engine::Handle<engine::Image> imgSlider;           // the charge meter (filled)
    engine::Handle<engine::SpriteRenderer> backGround; // the backdrop, mirrored at random while discharging
    engine::Handle<engine::Image> imgFlash;            // the full-screen flicker overlay
    engine::Handle<engine::SceneObject> objGroup;      // the controls, hidden while discharging
    engine::Handle<engine::SceneObject> objPower;      // the charge meter's bolt
    engine::Handle<engine::SceneObject> objPowerProgress;   // the meter's group, hidden while the hint shows
    engine::Handle<engine::RectTransform> rtfColor;    // the colour panel
    float showPos = -60;                               // anchored X of the panel when out
    float hidePos = 60;                                // anchored X of the panel when in
    float colorSlideSpeed = 200;                       // canvas units a second
    engine::Handle<engine::SceneObject> objTutorials;
    engine::Handle<engine::ColorPicker> colorPicker;
    engine::Handle<engine::SceneObject> handTap;
    engine::Handle<engine::SceneObject> chargePanel;
    engine::Handle<StunGunInput> stunGunInput;
    engine::Handle<engine::SceneObject> stage;         // the world objects shown with the screen
    engine::Handle<engine::Text> txtName;              // the gun's name in the top bar
    engine::Handle<PlayerStunGun> playerStunGun;
    engine::Handle<DataStunGunUser> dataUser;
    engine::Handle<DataBombUser> dataBombUser;
    bool isShowColor = false;

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;   // a discharge in progress stops; the gun and backdrop go out of view

    void ShowUi(bool isShow);
    void ShowTutorial(bool isShow);
    void UpdatePower(float percen);   // the meter's fill, amber under 30 %, red under 10 %
    void ShowPower(bool isShow);      // the recharge panel; while it shows the trigger is blocked
    // Refills the meter over `time` seconds, then unblocks the trigger and runs `callback`.
    void OnRegenPower(float time, std::function<void()> callback);

    void OnBtnBackClick();
    void OnBtnPowerClick();
    void OnbtnColorClick();

private:
    void SlideColorPanel(float to);
    void FitStage();
};

}  // namespace propbox
