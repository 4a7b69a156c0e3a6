// PlayerStunGun.h — the discharge controller, one for the app: holds the chosen gun, draws on
// its ten-second charge while the trigger is held, and drives the arcs, the looping crackle,
// the flickering coloured overlay with the backdrop mirrored at random, light haptic ticks and
// the strobing torch. Obeys the app-wide switches and the stun gun's own.
#pragma once

#include "core/TypeName.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "modes/stungun/StunGunType.h"
#include "ui/FlashGuard.h"

namespace engine { class CameraDevice; }

namespace propbox {

class DataBombUser;
class DataStunGunUser;
class ScreenStunGunSimulation;
class StunGunController;

class PlayerStunGun : public engine::Component {
    PROPBOX_TYPE_NAME(PlayerStunGun)
public:
    bool isPress = false;                  // the trigger is held and the gun discharges
    bool isFlash = false;                  // an overlay flicker is running
    float flashRate = 0.1f;                // seconds of one flicker
    float flashStr = 0.8f;                 // overlay alpha a flicker reaches (the guard may dim it)
    engine::Handle<engine::Image> imgFlash;            // the full-screen overlay
    engine::Handle<engine::SpriteRenderer> imgBg;      // the backdrop, drawn in the world behind the gun
    engine::Handle<engine::ColorPicker> colorPicker;
    engine::Handle<StunGunController> stunGunController;   // the spawned gun, or empty
    float timePlaySound = 0;               // game time of the last haptic tick
    float currentPower = 0;                // seconds of discharge left
    float maxPower = 10;
    bool isReady = false;
    bool isShowFlash = false;              // a torch pulse is running
    engine::Handle<ScreenStunGunSimulation> screenStunGunSimulation;
    engine::Handle<DataBombUser> dataBombUser;
    engine::Handle<DataStunGunUser> dataUser;
    engine::Handle<engine::Transform> gunHolder;       // authored: where the gun stands (else here)

    static constexpr float kTorchPulse = 0.05f;    // seconds the torch stays on per pulse

    // Not ready, nothing held; the camera permission is asked for unless someone already has.
    void OnInit();
    // Takes the screen's overlay, backdrop and picker; listens to the picker (once, however
    // often the screen shows) and gives the gun the picker's colour.
    void Setup(engine::Image* flash, engine::SpriteRenderer* backdrop, engine::ColorPicker* picker);
    void SetType(StunGunType type);        // spawns that gun at rest, in place of the one held
    void StartLevel();                     // ready, full charge, full meter
    void OnButtonDown();
    void ConsumePower();                   // one step of the discharge
    void FlashShow();                      // one torch pulse, when the flash switches allow
    void OnButtonUp() { ResetGun(); }
    void ResetGun();                       // stops the discharge and all it started
    void OnColorChange(engine::Color color);
    void RegenPower() { currentPower = maxPower; }
    void ClearGun();                       // the gun goes back to the pool

    StunGunType CurrentType() const { return type_; }

    void Update() override;
    void LateUpdate() override;   // flicker and torch pulse advance after the frame's work
    double NextFrameNeeded() const override { return isPress || isFlash || isShowFlash ? 0 : kNoFrameNeeded; }
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    bool SoundOn() const;
    bool VibrationOn() const;
    bool EffectOn() const;
    bool FlashOn() const;
    engine::CameraDevice* Device() const;
    void TakeRecords();
    void EndTorchPulse();
    void StopCrackle();
    void MirrorBackdrop(bool random);
    void SetOverlayAlpha(float alpha);
    void ModulateCrackle(float dt);

    StunGunType type_ = StunGunType::Gun_1;
    FlashGuard guard_;
    float flickerElapsed_ = 0, flickerPeak_ = 0;
    bool overlayTouched_ = false;          // a flicker ran during this discharge
    double pulseStart_ = 0;                // real time the torch pulse began
    long long consumedFrame_ = -1;         // the frame of the last discharge step
    int pickerListener_ = 0;
    engine::Handle<engine::ColorPicker> listenedPicker_;
    // The crackle swells and fades while held: its level drifts towards a new random target
    // every fraction of a second.
    engine::Handle<engine::AudioSource> crackleSource_;
    float crackleBaseVolume_ = 1, crackleLevel_ = 1, crackleTarget_ = 1, crackleRetarget_ = 0;
};

}  // namespace propbox
