// ScreenSaberSimulation.h — the screen on which the chosen saber is held: the press area, back,
// an energy meter that drains while the blade is lit and is refilled from the recharge popup,
// the colour toggle that slides the colour bar in and out, the backdrop picker and settings.
// Each showing spawns a new saber; hiding destroys it. The meter's level outlives the visits.
#pragma once

#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/saber/SaberData.h"
#include "ui/ScreenBase.h"

namespace propbox {

class BaseSaber;
class ColorSlider;
class PopUpRecharge;

class ScreenSaberSimulation : public ScreenBase {
    PROPBOX_TYPE_NAME(ScreenSaberSimulation)
public:
    static constexpr float kBarOut = -120, kBarIn = 120;   // the colour panel's anchored X shown / hidden

    engine::Handle<engine::Button> btnBack, btnBackGround, btnSettings;
    engine::Handle<engine::Toggle> btnToggleColor;
    engine::Handle<engine::Button> btnColorPickerOff;     // a dismiss area while the bar is out
    engine::Handle<engine::Image> imgEnergyFill;          // filled: the energy left, 0–1
    float energyTime = 10;                                // seconds of lit blade a full meter lasts
    engine::Handle<PopUpRecharge> popUpRecharge;
    engine::Handle<ColorSlider> colorSlider;
    SaberData saberData;
    // The backdrop: a picture of the world behind the saber, so the blades draw over it.
    engine::Handle<engine::SpriteRenderer> BackGround;
    engine::Handle<BaseSaber> currentSaber;
    engine::Handle<GameManager> gameManager;
    engine::Handle<engine::SceneObject> stage;            // the backdrop's world object, shown with the screen
    engine::Handle<engine::Text> txtName;                 // the saber's name in the top bar

    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void StartSaber();     // the saber lit: the meter drains from where it stands
    void EndSaber();       // the saber put out: the meter stops where it stands
    void StartFire();
    void EndFire();
    void SetUpSaberData(const SaberData& data) { saberData = data; }

    void Update() override;   // the meter's colour, the backdrop filling the view
    // Both follow what others change in their frames.
    double NextFrameNeeded() const override { return kNoFrameNeeded; }
    // The app going to the background puts a lit saber out (and its torch with it): the finger
    // that held it may be lifted while the app is away.
    void OnApplicationPause(bool paused) override;

private:
    void GoBack();         // through an interstitial, back to the saber list
    void OnToggleColor(bool on);
    void OnEnergyEmpty();
    void SaveColor();      // the colour picks kept in the saber record, written out
    GameManager* Game();
    engine::Handle<engine::Camera> camera_;
};

}  // namespace propbox
