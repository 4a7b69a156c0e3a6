#include "modes/saber/SoundCall.h"

#include "audio/AudioManager.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "ui/UIManager.h"

namespace propbox {

namespace {
AudioManager* Audio() { return AudioManager::HasInstance() ? AudioManager::Instance() : nullptr; }
}  // namespace

void SoundCall::Start() {
    if (!UIManager::HasInstance()) return;
    if (auto* screen = UIManager::Instance()->GetScreen<ScreenSaberSimulation>()) id = screen->saberData.idItem;
}

void SoundCall::PlaySound() {
    if (AudioManager* a = Audio()) a->PlayOnceShotSaber(id, key);
}

void SoundCall::PlayLoopSound(bool loop) {
    if (AudioManager* a = Audio()) a->PlaySoundSaber(id, key, loop);
}

void SoundCall::PauseSound(bool pause) {
    AudioManager* a = Audio();
    if (!a) return;
    if (pause) a->PauseSound();
    else a->UnPauseSound();
}

void SoundCall::StopLoopSound() { StopSharedLoop(); }

void SoundCall::StopSharedLoop() {
    AudioManager* a = Audio();
    engine::AudioSource* source = a ? a->soundSource.Get() : nullptr;
    if (!source) return;
    // Playing no clip ends the source's own clip and leaves its one-shots alone, so the
    // switch-off sound is not cut short with the hum.
    source->SetClip(nullptr);
    source->Play();
}

}  // namespace propbox
