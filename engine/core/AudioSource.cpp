/*
 * Keeps one mixer and one output device for the whole process, and gives a source its own mixer
 * voice only when something is first played. Each source remembers its loop, volume and mute
 * settings, so the setters work before a voice exists and Voice() copies the values in when it
 * makes one. Without a voice, stopping and pausing do nothing and the queries answer false. Once a
 * frame the device is told the time passed, and the mixer is skipped forward if no device pulls
 * from it.
 */
#include "engine/core/AudioSource.h"

#include <mutex>

#include "engine/audio/AudioLog.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
void ToEngineLog(AudioLogLevel level, const char* message) {
    if (level == AudioLogLevel::Error) Log::Error("{0}", message);
    else Log::Warning("{0}", message);
}

struct AudioState {
    // The hook is in place before State() first returns, so no caller reaches the mixer ahead of
    // it.
    AudioState() { SetAudioLogHook(&ToEngineLog); }
    Mixer mixer;
    // Declared after the mixer and so destroyed before it, as the device may pull from the mixer.
    std::unique_ptr<AudioDevice> device;
};
AudioState& State() {
    static AudioState s;
    return s;
}
}  // namespace

Mixer& AudioSystem::GetMixer() { return State().mixer; }

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    auto& s = State();
    if (s.device) s.device->Close();
    s.device = std::move(device);
}

AudioDevice* AudioSystem::Device() { return State().device.get(); }

void AudioSystem::AdvanceFrame(float seconds) {
    auto& s = State();
    if (s.device) s.device->OnFrame(seconds);
    if (s.device && s.device->PullsTheMixer()) return;
    // Adding 0.5 rounds to the nearest sample frame: a product of 533.6 becomes 534.1 and is cut
    // to 534.
    int frames = int(seconds * float(kAudioSampleRate) + 0.5f);
    if (frames > 0) s.mixer.Skip(frames);
}

AudioSource::~AudioSource() {
    if (voice_.Valid()) AudioSystem::GetMixer().DestroyVoice(voice_);
}

VoiceId AudioSource::Voice() {
    if (!voice_.Valid()) {
        Mixer& m = AudioSystem::GetMixer();
        voice_ = m.CreateVoice();
        m.SetLoop(voice_, loop_);
        m.SetVolume(voice_, volume_);
        m.SetMute(voice_, mute_);
    }
    return voice_;
}

void AudioSource::SetLoop(bool on) { loop_ = on; if (voice_.Valid()) AudioSystem::GetMixer().SetLoop(voice_, on); }
void AudioSource::SetVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (voice_.Valid()) AudioSystem::GetMixer().SetVolume(voice_, volume_);
}
void AudioSource::SetMute(bool on) { mute_ = on; if (voice_.Valid()) AudioSystem::GetMixer().SetMute(voice_, on); }

void AudioSource::Play() {
    VoiceId v = Voice();
    AudioSystem::GetMixer().SetLoop(v, loop_);
    AudioSystem::GetMixer().Play(v, clip_);
}
void AudioSource::PlayOneShot(AudioClipPtr c, float volumeScale) {
    // Leaving before Voice() keeps a null clip from creating a voice.
    if (!c) return;
    AudioSystem::GetMixer().PlayOneShot(Voice(), std::move(c), volumeScale);
}
void AudioSource::Stop() { if (voice_.Valid()) AudioSystem::GetMixer().Stop(voice_); }
void AudioSource::Pause() { if (voice_.Valid()) AudioSystem::GetMixer().Pause(voice_); }
void AudioSource::UnPause() { if (voice_.Valid()) AudioSystem::GetMixer().UnPause(voice_); }
bool AudioSource::IsPaused() const { return voice_.Valid() && AudioSystem::GetMixer().IsPaused(voice_); }
bool AudioSource::IsPlaying() const {
    return voice_.Valid() && AudioSystem::GetMixer().IsPlaying(voice_) && !AudioSystem::GetMixer().IsPaused(voice_);
}

void AudioSource::OnDestroy() {
    if (voice_.Valid()) AudioSystem::GetMixer().DestroyVoice(voice_);
    // An empty id keeps the destructor from destroying the voice a second time.
    voice_ = {};
}

}  // namespace engine
