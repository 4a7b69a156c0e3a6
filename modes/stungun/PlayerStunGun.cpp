/*
 * Runs a stun gun discharge from press to empty charge. SetType takes a gun from the pool and
 * StartLevel fills the power, which must happen before a press counts. OnButtonDown starts the
 * effects and takes the first power step, Update takes one step per later frame, and LateUpdate
 * fades the overlay and ends torch pulses. ResetGun returns the sound, overlay, backdrop and
 * screen to rest when the power is spent or the app pauses during a press.
 */
#include "modes/stungun/PlayerStunGun.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/PoolManager.h"
#include "data/DataBombUser.h"
#include "engine/core/Assert.h"
#include "engine/core/Tweens.h"
#include "engine/devices/Devices.h"
#include "modes/stungun/DataStunGunUser.h"
#include "modes/stungun/rules/StunGunRules.h"
#include "modes/stungun/ScreenStunGunSimulation.h"
#include "modes/stungun/StunGunAsset.h"
#include "modes/stungun/StunGunController.h"
#include "services/ModeServices.h"
#include "ui/UIManager.h"

namespace propbox {

void PlayerStunGun::OnInit() {
    isPress = false;
    isFlash = false;
    isReady = false;
    // The torch needs the camera permission. The gun player asks for it at its first frame;
    // without the gun mode nobody has, and the stun gun asks itself — once.
    engine::CameraDevice& camera = engine::Devices::GetCamera();
    // Any settled answer, granted or denied, returns here, so the dialog is requested only while
    // the question is still open.
    if (camera.Permission() != engine::PermissionStatus::NotDetermined) return;
    // Coming back from the permission dialog must not bring an app-open ad.
    ModeServices::SetResumeFromAds(true);
    // The answer may come after this object is gone, so the callback keeps a handle and checks it
    // instead of holding a raw pointer.
    engine::Handle<PlayerStunGun> self(this);
    camera.RequestPermission([self](engine::PermissionStatus status) {
        if (status != engine::PermissionStatus::Authorized) {
            engine::Log::Info("User did not grant camera permissions");
            return;
        }
        if (PlayerStunGun* p = self.Get())
            engine::Tweens::DelayedCall(*p, 15.0f, [] { ModeServices::SetResumeFromAds(false); }, false);
    });
}

void PlayerStunGun::Setup(engine::Image* flash, engine::SpriteRenderer* backdrop, engine::ColorPicker* picker) {
    imgFlash = flash;
    imgBg = backdrop;
    colorPicker = picker;
    // The listener is added only for a picker not yet listened to. Otherwise a repeated Setup
    // would handle each colour change twice.
    if (picker && listenedPicker_.Get() != picker) {
        if (engine::ColorPicker* old = listenedPicker_.Get()) old->onColorChanged.RemoveListener(pickerListener_);
        engine::Handle<PlayerStunGun> self(this);
        pickerListener_ = picker->onColorChanged.AddListener([self](engine::Color c) {
            if (PlayerStunGun* p = self.Get()) p->OnColorChange(c);
        });
        listenedPicker_ = picker;
    }
    // Only a gun already taken by SetType gets the picker's current colour here.
    if (StunGunController* gun = stunGunController.Get(); gun && picker) gun->ChangeColor(picker->GetColor());
}

void PlayerStunGun::SetType(StunGunType type) {
    auto* asset = ModeServices::Asset<StunGunAsset>();
    const StunGunConfig* config = asset ? asset->GetConfig(type) : nullptr;
    if (!config || !config->effectPf) {
        engine::Log::Error("PlayerStunGun: the catalogue has no stun gun {0}", StunGunTypeName(type));
        return;
    }
    if (!ModeServices::Pools()) {
        engine::Log::Error("PlayerStunGun: no pool to take {0} from", StunGunTypeName(type));
        return;
    }
    // The checks above come first, so an unknown type or a missing pool leaves the present gun in
    // place. From here on the old gun is gone, even if the spawn fails.
    ClearGun();
    engine::Handle<engine::Transform> t = ModeServices::Pools()->SpawnObject(config->effectPf);
    StunGunController* gun = t ? t->GetSceneObject().GetComponent<StunGunController>() : nullptr;
    PROPBOX_ASSERT(!t || gun, "every stun gun template carries its StunGunController");
    if (!gun) return;
    type_ = type;
    engine::Transform* holder = gunHolder.Get();
    t->SetParent(holder ? holder : &GetTransform(), false);
    t->SetLocalPosition({0, 0, 0});
    gun->ShowFx(false);
    stunGunController = gun;
}

// Looks up only the references still empty, so repeated calls are cheap and a record missing
// earlier gets another chance.
void PlayerStunGun::TakeRecords() {
    if (UIManager* ui = ModeServices::Pages(); !screenStunGunSimulation && ui)
        screenStunGunSimulation = ui->GetScreen<ScreenStunGunSimulation>();
    if (!dataBombUser) dataBombUser = ModeServices::Settings();
    if (!dataUser) dataUser = ModeServices::Data<DataStunGunUser>();
}

void PlayerStunGun::StartLevel() {
    isPress = false;
    isFlash = false;
    isReady = true;
    currentPower = maxPower;
    TakeRecords();
    if (ScreenStunGunSimulation* s = screenStunGunSimulation.Get()) s->UpdatePower(1);
}

void PlayerStunGun::OnButtonDown() {
    if (!isReady) return;
    isPress = true;
    StunGunController* gun = stunGunController.Get();
    if (gun) gun->ShowFx(true);
    if (engine::ColorPicker* picker = colorPicker.Get()) picker->GetSceneObject().SetActive(false);
    if (ScreenStunGunSimulation* s = screenStunGunSimulation.Get()) {
        s->ShowUi(false);
        s->ShowTutorial(false);
    }
    if (SoundOn() && gun && gun->audioClip && ModeServices::Audio()) {
        AudioManager* am = ModeServices::Audio();
        am->PlaySound(gun->audioClip, true);
        engine::AudioSource* source = am->soundSource.Get();
        // The shared source is claimed only when it is really playing this gun's clip. Otherwise
        // StopCrackle would later cut off some other sound.
        if (source && source->Clip() == gun->audioClip && source->IsPlaying()) {
            // A press while already crackling keeps the level the source had before.
            if (crackleSource_.Get() != source) crackleBaseVolume_ = source->Volume();
            crackleSource_ = source;
            // Starts at full level, and the zero countdown makes the next ModulateCrackle pick a
            // new target at once.
            crackleLevel_ = crackleTarget_ = 1;
            crackleRetarget_ = 0;
        }
    }
    ConsumePower();
}

void PlayerStunGun::ConsumePower() {
    // Update compares this stamp with the current frame, so a press and an update in one frame
    // drain the power once.
    consumedFrame_ = engine::Time::FrameCount();
    const StunGunRules::Step step = StunGunRules::Discharge(currentPower, engine::Time::DeltaTime());
    currentPower = step.power;
    // The rest of the step still runs after ResetGun, so the meter shows the final power. A torch
    // pulse begun below does not depend on isPress and is ended by LateUpdate.
    if (step.spent) {
        if (ScreenStunGunSimulation* s = screenStunGunSimulation.Get()) s->ShowPower(true);
        ModeServices::LoadBannerAds();
        ResetGun();
    } else if (EffectOn() && !isFlash) {
        isFlash = true;
        // Remembered apart from isFlash, which clears when the fade ends while the overlay is
        // still visible. ResetGun relies on it to clear the overlay.
        overlayTouched_ = true;
        flickerElapsed_ = 0;
        flickerPeak_ = guard_.Allow(engine::Time::UnscaledNow(), flashStr);
        SetOverlayAlpha(0);
        MirrorBackdrop(true);
    }
    // One light tick every half second of discharge.
    const float now = float(engine::Time::Now());
    if (VibrationOn() && StunGunRules::TickDue(now, timePlaySound)) {
        engine::Devices::GetHaptics().Impact(engine::HapticImpact::Light);
        timePlaySound = now;
    }
    if (!isShowFlash) FlashShow();
    if (ScreenStunGunSimulation* s = screenStunGunSimulation.Get()) s->UpdatePower(StunGunRules::MeterFill(currentPower, maxPower));
}

void PlayerStunGun::FlashShow() {
    engine::CameraDevice* device = Device();
    // With the switch off or no back camera isShowFlash stays false, so the next step simply tries
    // again.
    if (!FlashOn() || !device) return;
    isShowFlash = true;
    engine::Log::Debug("flash");
    // Unscaled time, the same clock LateUpdate measures the pulse with.
    pulseStart_ = engine::Time::UnscaledNow();
    device->SetTorch(true);
}

void PlayerStunGun::EndTorchPulse() {
    engine::Devices::GetCamera().SetTorch(false);
    isShowFlash = false;
}

void PlayerStunGun::StopCrackle() {
    // The source is shared, so its earlier volume is put back for whatever plays next. Once the
    // handle is reset, a second call does nothing.
    if (engine::AudioSource* source = crackleSource_.Get()) {
        source->Stop();
        source->SetVolume(crackleBaseVolume_);
    }
    crackleSource_.Reset();
}

void PlayerStunGun::ResetGun() {
    isPress = false;
    isFlash = false;
    // Whatever this discharge started stops, whichever switch changed meanwhile.
    StopCrackle();
    if (overlayTouched_) {
        SetOverlayAlpha(0);
        overlayTouched_ = false;
    }
    MirrorBackdrop(false);
    if (StunGunController* gun = stunGunController.Get()) gun->ShowFx(false);
    if (engine::ColorPicker* picker = colorPicker.Get()) picker->GetSceneObject().SetActive(true);
    if (ScreenStunGunSimulation* s = screenStunGunSimulation.Get()) s->ShowUi(true);
}

void PlayerStunGun::OnColorChange(engine::Color color) {
    if (StunGunController* gun = stunGunController.Get()) gun->ChangeColor(color);
    // The overlay takes the new hue but starts clear, as its alpha is driven by SetOverlayAlpha.
    if (engine::Image* flash = imgFlash.Get()) flash->color = {color.r, color.g, color.b, 0};
}

void PlayerStunGun::ClearGun() {
    // The reference goes with the gun, so a gun back in the pool is never handed back or tinted.
    StunGunController* gun = stunGunController.Get();
    stunGunController.Reset();
    if (PoolManager* pools = ModeServices::Pools(); gun && pools) pools->DespawnObject(&gun->GetTransform());
}

void PlayerStunGun::Update() {
    if (!isPress) return;
    ModulateCrackle(engine::Time::DeltaTime());
    // The press itself took this frame's step.
    if (currentPower > 0 && consumedFrame_ != engine::Time::FrameCount()) ConsumePower();
}

void PlayerStunGun::LateUpdate() {
    if (isFlash) {
        flickerElapsed_ += engine::Time::DeltaTime();
        // flashRate is the fade's length in seconds, and zero or less finishes at once instead of
        // dividing by zero. With 0.2 and 0.1 s elapsed, t is 0.5 and OutQuad gives 0.75 of the
        // peak.
        float t = flashRate > 0 ? std::min(1.0f, flickerElapsed_ / flashRate) : 1.0f;
        SetOverlayAlpha(flickerPeak_ * engine::Evaluate(engine::Ease::OutQuad, t));
        if (t >= 1) isFlash = false;   // the next step starts a new flicker from clear
    }
    // About 0.05 s on, then off for at least one drawn frame before the next pulse.
    if (isShowFlash && engine::Time::UnscaledNow() - pulseStart_ >= kTorchPulse - 1e-4) EndTorchPulse();
}

void PlayerStunGun::OnDestroy() {
    // Gone with its scene mid-discharge: the shared source and the torch outlive it.
    StopCrackle();
    if (isShowFlash) EndTorchPulse();
}

void PlayerStunGun::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (isPress) ResetGun();
    // ResetGun leaves the torch alone, so a running pulse is ended here without waiting for a
    // later LateUpdate.
    if (isShowFlash) EndTorchPulse();
}

// Both the app's switch and the stun gun's own must be on, and a record that was not found counts
// as on.
bool PlayerStunGun::SoundOn() const {
    const DataBombUser* app = dataBombUser.Get();
    const DataStunGunUser* own = dataUser.Get();
    return (!app || app->HasSound()) && (!own || own->IsSoundOn());
}

bool PlayerStunGun::VibrationOn() const {
    const DataBombUser* app = dataBombUser.Get();
    const DataStunGunUser* own = dataUser.Get();
    return (!app || app->HasVibration()) && (!own || own->IsHapticOn());
}

// Follows the app's setting alone, with no switch of the stun gun's own.
bool PlayerStunGun::EffectOn() const {
    const DataBombUser* app = dataBombUser.Get();
    return !app || app->HasEffect();
}

bool PlayerStunGun::FlashOn() const {
    const DataBombUser* app = dataBombUser.Get();
    const DataStunGunUser* own = dataUser.Get();
    return (!app || app->HasFlashOn()) && (!own || own->IsFlashOn());
}

engine::CameraDevice* PlayerStunGun::Device() const {
    engine::CameraDevice& camera = engine::Devices::GetCamera();
    return camera.HasBackCamera() ? &camera : nullptr;
}

void PlayerStunGun::MirrorBackdrop(bool random) {
    engine::SpriteRenderer* bg = imgBg.Get();
    if (!bg) return;
    float x = 1, y = 1;
    if (random) {
        // A random point inside the unit circle picks the quadrant.
        engine::Random& r = GetSceneObject().GetEngine().GetRandom();
        // Points outside the circle are drawn again: (0.9, 0.8) sums to 1.45 and is rejected. Only
        // the signs are kept, so (0.3, -0.6) flips the backdrop vertically.
        do {
            x = r.Range(-1.0f, 1.0f);
            y = r.Range(-1.0f, 1.0f);
        } while (x * x + y * y > 1);
        x = x > 0 ? 1.0f : -1.0f;
        y = y > 0 ? 1.0f : -1.0f;
    }
    // Depth keeps 1: a flat zero would leave the backdrop's transform without an inverse.
    bg->GetTransform().SetLocalScale({x, y, 1});
}

void PlayerStunGun::SetOverlayAlpha(float alpha) {
    if (engine::Image* flash = imgFlash.Get()) flash->color.a = alpha;
}

void PlayerStunGun::ModulateCrackle(float dt) {
    engine::AudioSource* source = crackleSource_.Get();
    if (!source) return;
    engine::Random& r = GetSceneObject().GetEngine().GetRandom();
    crackleRetarget_ -= dt;
    if (crackleRetarget_ <= 0) {
        crackleTarget_ = r.Range(0.55f, 1.0f);
        crackleRetarget_ = r.Range(0.12f, 0.35f);
    }
    // Moves a share of the gap each frame. At 1/60 s the share is 0.15, so a level of 1 with
    // target 0.6 falls to 0.94. The cap at 1 keeps a long frame from overshooting, so the volume
    // never exceeds its base.
    crackleLevel_ += (crackleTarget_ - crackleLevel_) * std::min(1.0f, dt * 9);
    source->SetVolume(crackleBaseVolume_ * crackleLevel_);
}

}  // namespace propbox
