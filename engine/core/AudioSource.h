// AudioSource.h — a component that plays clips through the app's mixer: its own clip (looped
// or not) and overlapping one-shots, with volume, mute and pause. AudioSystem owns the mixer
// that every source of the process plays into and the device that pulls from it.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem {
public:
    static Mixer& GetMixer();
    // Connects `device` (or nothing: silence) to the mixer; the previous device is closed.
    static void SetDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice* Device();
    // The engine calls this every frame with the frame's length: the device gets its OnFrame,
    // and without a device that pulls, the mixer is advanced silently so that sounds still end
    // on time (and sources come free) in silent and headless runs.
    static void AdvanceFrame(float seconds);
};

class AudioSource : public Component {
public:
    ~AudioSource() override;
    AudioClipPtr Clip() const { return clip_; }
    void SetClip(AudioClipPtr c) { clip_ = std::move(c); }
    bool Loop() const { return loop_; }
    void SetLoop(bool on);
    float Volume() const { return volume_; }
    void SetVolume(float v);
    bool Mute() const { return mute_; }
    void SetMute(bool on);

    void Play();                  // the clip from its start, cutting what it played
    void PlayOneShot(AudioClipPtr c, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;       // sounding now; false while paused
    bool IsPaused() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override;

private:
    VoiceId Voice();
    VoiceId voice_{};
    AudioClipPtr clip_;
    bool loop_ = false, mute_ = false;
    float volume_ = 1;
};

}  // namespace engine
