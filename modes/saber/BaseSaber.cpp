/*
 * Runs a saber through switch-on, swing, recolour and switch-off, keeping blades, sounds, torch
 * and vibration in step. Sound, vibration and flash each depend on a setting read from the shared
 * user data at the moment of use. IsOn ties the calls together: StartFire sets it, Swing needs it,
 * and SwitchOff and ResetToDefault clear it. The hum is a shared loop, so its delayed stop is kept
 * in humStop_ where a new switch-on can cancel it.
 */
#include "modes/saber/BaseSaber.h"

#include "audio/AudioManager.h"
#include "data/DataBombUser.h"
#include "engine/core/Tweens.h"
#include "engine/devices/Devices.h"
#include "modes/saber/ColorSlider.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/SaberSwing.h"

namespace propbox {

void BaseSaber::Start() {
    if (!DataManager::HasInstance()) return;
    DataManager* dm = DataManager::Instance();
    if (!dataUser) dataUser = dm->GetData<DataSaberUser>();
    if (!bombUser) bombUser = dm->GetData<DataBombUser>();
}

// Looks the data up again if Start found no manager. The result can still be null, and the three
// checks below then answer false.
DataBombUser* BaseSaber::Settings() {
    if (!bombUser && DataManager::HasInstance()) bombUser = DataManager::Instance()->GetData<DataBombUser>();
    return bombUser.Get();
}

bool BaseSaber::SoundOn() {
    DataBombUser* s = Settings();
    return s && s->HasSound();
}
bool BaseSaber::VibrationOn() {
    DataBombUser* s = Settings();
    return s && s->HasVibration();
}
bool BaseSaber::FlashOn() {
    DataBombUser* s = Settings();
    return s && s->HasFlashOn();
}

void BaseSaber::Torch(bool on) {
    engine::CameraDevice& camera = engine::Devices::GetCamera();
    if (!FlashOn() || !camera.HasBackCamera()) return;
    engine::Log::Debug("flash ---- {0}", on);
    camera.SetTorch(on);
}

void BaseSaber::StartFire() {
    ++count;
    // A switch-on right after a switch-off keeps its hum: the pending stop is dropped.
    humStop_.Kill();
    const bool sound = SoundOn();
    if (sound && startSound) startSound->PlaySound();
    Torch(true);
    if (engine::Transform* blade = lightSword.Get()) {
        // A shrink still running from the last switch-off would compete with the growth for the
        // same Y scale.
        engine::Tweens::Kill(*blade);
        engine::Tweens::ScaleY(*blade, kLitScale, kGrowSeconds);
    }
    if (sound && idleSound) idleSound->PlayLoopSound(true);
    // Set before the callback, so whatever it runs already sees the saber as lit.
    IsOn = true;
    startFireCallback();
    for (auto& h : lightSwords)
        if (AddedSaber* extra = h.Get(); extra && extra->lightsaber) {
            engine::Tweens::Kill(*extra->lightsaber);
            engine::Tweens::ScaleY(*extra->lightsaber, extra->saberSizeY, kGrowSeconds);
        }
    if (engine::SceneObject* fx = saberFx.Get()) fx->SetActive(true);
}

void BaseSaber::EndFire() {
    if (engine::SceneObject* fx = saberFx.Get()) fx->SetActive(false);
    // The callback runs ahead of SwitchOff, so IsOn still has its earlier value there.
    endFireCallback();
    SwitchOff();
}

void BaseSaber::SwitchOff() {
    if (engine::Transform* blade = lightSword.Get()) {
        engine::Tweens::Kill(*blade);
        engine::Tweens::ScaleY(*blade, 0, kGrowSeconds);
    }
    for (auto& h : lightSwords)
        if (AddedSaber* extra = h.Get(); extra && extra->lightsaber) {
            engine::Tweens::Kill(*extra->lightsaber);
            engine::Tweens::ScaleY(*extra->lightsaber, 0, kGrowSeconds);
        }
    Torch(false);
    // IsOn is cleared only at the end of this method, which lets this test tell a real switch-off
    // from a call on a saber already off. The latter makes no end sound.
    if (SoundOn() && IsOn && endSound) endSound->PlaySound();
    // The hum stops a moment after the switch-off sound begins; the stop runs even if the
    // saber goes first.
    humStop_.Kill();
    // The lambda captures nothing, so it needs no access to this object when it runs.
    humStop_ = engine::Tweens::DetachedCall(kHumStopDelay, [] { SoundCall::StopSharedLoop(); });
    if (SaberSwing* s = swing.Get()) s->Stop();
    IsOn = false;
}

void BaseSaber::EventShakeItem() { Swing(0.7f, 1.0f); }

void BaseSaber::Swing(float strength, float direction) {
    if (!IsOn) return;
    // Tested after IsOn, so shaking an unlit saber never reaches the gate. A refused swing has no
    // sound, vibration or swing motion.
    if (!swingGate_.TryOpen(engine::Time::UnscaledNow())) return;
    const bool sound = SoundOn();
    if (sound && wingSound) wingSound->PlaySound();
    if (VibrationOn()) engine::Devices::GetHaptics().Vibrate(100);
    if (SaberSwing* s = swing.Get()) s->Begin(strength, direction, sound);
}

void BaseSaber::SetColor(engine::Color color, float sliderValue) {
    engine::Log::Debug("1 set color");
    // The glow takes the colour's red, green and blue but always has alpha 0.5, while the core
    // sprites keep the alpha passed in.
    const engine::Color glow{color.r, color.g, color.b, 0.5f};
    if (engine::SpriteRenderer* g = glowSR.Get()) g->color = glow;
    if (engine::SpriteRenderer* m = mainSR.Get()) m->color = color;
    sliderColorValue = sliderValue;
    for (auto& h : lightSwords)
        if (AddedSaber* extra = h.Get()) {
            if (engine::SpriteRenderer* g = extra->glowSR.Get()) g->color = glow;
            if (engine::SpriteRenderer* m = extra->mainSR.Get()) m->color = color;
        }
}

void BaseSaber::ResetToDefault() {
    if (engine::Transform* blade = lightSword.Get()) {
        engine::Tweens::Kill(*blade);   // a shrink still running would undo the reset
        engine::Vector3 s = blade->LocalScale();
        // Drops the blade to zero height at once instead of shrinking it, leaving its X and Z
        // scale as they were.
        blade->SetLocalScale({s.x, 0, s.z});
    }
    if (SoundOn()) {
        if (AudioManager::HasInstance()) AudioManager::Instance()->StopSound();
        if (endSound) endSound->PlaySound();
    }
    IsOn = false;
}

void BaseSaber::SetColorSlider(ColorSlider* slider) { colorSlider = slider; }

void BaseSaber::SetSaberId(int id) {
    for (SoundCall* c : {idleSound.Get(), startSound.Get(), endSound.Get(), wingSound.Get()})
        if (c) c->id = id;
    if (SaberSwing* s = swing.Get()) s->SetSaberId(id);
}

void BaseSaber::OnDestroy() {
    // A saber that is already off leaves the shared loop alone.
    if (!IsOn) return;
    SoundCall::StopSharedLoop();
    engine::CameraDevice& camera = engine::Devices::GetCamera();
    // Asks the camera whether the torch is lit rather than reading the flash setting, so a torch
    // lit before that setting changed still goes out.
    if (camera.HasBackCamera() && camera.TorchOn()) camera.SetTorch(false);
}

}  // namespace propbox
