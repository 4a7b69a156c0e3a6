// BaseSaber.h — a light saber: its main blade and extra blades, the four sounds, the torch while
// lit, the colour of every blade and the swing. Holding the press area lights it (the blades
// grow, the start sound, then the hum), letting go puts it out (the blades shrink, the end
// sound, and the hum stops a moment later). Obeys the app-wide sound, vibration and flash
// switches.
#pragma once

#include <functional>
#include <vector>

#include "core/TypeName.h"
#include "engine/core/OwnedAction.h"
#include "engine/core/Tween.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/saber/AddedSaber.h"
#include "modes/saber/BaseItem.h"
#include "modes/saber/rules/SaberRules.h"
#include "modes/saber/SoundCall.h"

namespace propbox {

class ColorSlider;
class DataSaberUser;
class DataBombUser;
class SaberSwing;

class BaseSaber : public BaseItem {
    PROPBOX_TYPE_NAME(BaseSaber)
public:
    static constexpr float kLitScale = 1.3f;    // the main blade's Y scale while lit
    static constexpr float kGrowSeconds = 0.25f;
    static constexpr float kHumStopDelay = 0.1f;

    engine::Handle<engine::Transform> lightSword;              // its local Y scale is the blade's length
    std::vector<engine::Handle<AddedSaber>> lightSwords;       // extra blades
    engine::Handle<engine::SpriteRenderer> glowSR, mainSR;
    engine::Handle<engine::SceneObject> saberFx;               // shown while lit
    engine::Handle<SoundCall> idleSound, startSound, endSound, wingSound;
    engine::Handle<ColorSlider> colorSlider;
    float sliderColorValue = 0.5f;
    bool IsOn = false;
    int count = 0;
    engine::OwnedAction startFireCallback, endFireCallback;   // bound to the screen that set them
    engine::Handle<DataSaberUser> dataUser;
    engine::Handle<DataBombUser> bombUser;
    engine::Handle<SaberSwing> swing;                          // the swing's motion, if the template has one

    void Start() override;         // takes the two records
    void OnDestroy() override;     // a saber that goes while lit leaves no hum and no torch behind

    void StartFire() override;     // counts, then switches on
    void EndFire() override;       // hides the effect, runs the end callback, switches off
    // A swing of average strength (a shake of the phone).
    void EventShakeItem() override;
    // A swing of `strength` (0–1) to the right (`direction` > 0) or left: nothing unless lit, and
    // at most one every 0.25 s; the swing sound, a 100 ms vibration, the blade's tilt and trail,
    // and the hum rising with the strength.
    void Swing(float strength, float direction);
    void SetColor(engine::Color color, float sliderValue);
    void ResetToDefault();         // the main blade retracted at once, the end sound
    void SetStartSaberCallback(engine::OwnedAction f) { startFireCallback = std::move(f); }
    void SetEndSaberCallback(engine::OwnedAction f) { endFireCallback = std::move(f); }
    void SetColorSlider(ColorSlider* slider);
    float GetSliderColorValue() const { return sliderColorValue; }
    // The saber's id for its sounds and its swing's hum (set when it is spawned).
    void SetSaberId(int id);

private:
    void SwitchOff();
    void Torch(bool on);
    bool SoundOn();
    bool VibrationOn();
    bool FlashOn();
    DataBombUser* Settings();

    saber_rules::SwingGate swingGate_;
    engine::TweenHandle humStop_;
};

}  // namespace propbox
