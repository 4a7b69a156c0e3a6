// Mixer.h — voices that play shared clips, summed into one mono stream at kAudioSampleRate.
// The main thread changes voices; the audio thread calls Mix, which allocates nothing and holds
// the lock only while it copies what each voice plays, never while it renders samples.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

// A voice handle. The default value is empty; a destroyed voice's handle goes stale and every
// call with it does nothing (queries read false).
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: empty
    bool Valid() const { return generation != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

// Usage: create a voice per sound source, Play clips on it, PlayOneShot effects over it, and let
// a device pull the sum with Mix. Each voice has its own clip (restarted by Play, repeated while
// the loop flag is set) and any number of one-shots that overlap it and each other. Volume,
// mute and pause apply to everything on the voice; Stop ends all of it.
//
// Nothing clicks: a clip cut by Play, Stop or DestroyVoice fades out over kFadeFrames, and
// volume, mute, pause and the master volume move towards their new value by at most
// 1 / kFadeFrames per sample (a full-scale change takes 2 ms). A paused voice keeps playing
// through that ramp, then holds its place; a muted voice keeps playing in silence.
class Mixer {
public:
    static constexpr int kFadeFrames = kAudioSampleRate / 500;  // 2 ms
    static constexpr int kBlockFrames = 256;                    // Mix works in blocks of this

    struct Limits {
        int voices = 64;
        int layers = 256;  // clips sounding at once: voices' clips, one-shots, fading tails
        bool limitOutput = true;  // the output limiter; off only where the sum itself is examined
    };

    explicit Mixer(Limits limits);
    Mixer() : Mixer(Limits{}) {}
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // --- Voices (main thread) ---
    VoiceId CreateVoice();          // empty handle (and a warning) when all voices are taken
    void DestroyVoice(VoiceId id);  // what it plays fades out

    // Plays `clip` from its start, cutting whatever the voice's clip was playing; also ends a
    // pause. An empty clip stops the voice's clip. One-shots are not cut.
    void Play(VoiceId id, AudioClipPtr clip);
    // Starts `clip` over everything else on the voice, at `volumeScale` times the voice volume.
    void PlayOneShot(VoiceId id, AudioClipPtr clip, float volumeScale = 1.0f);
    void Stop(VoiceId id);     // ends the clip and the one-shots, fading; clears a pause
    void Pause(VoiceId id);    // holds the clip and the one-shots until UnPause, Play or Stop
    void UnPause(VoiceId id);  // continues where the pause held them

    void SetLoop(VoiceId id, bool loop);      // applies to the clip now playing as well
    void SetVolume(VoiceId id, float volume); // clamped to [0, 1]; 1 at creation
    void SetMute(VoiceId id, bool muted);

    // True from Play until the clip ends or is stopped, paused time included, and while any
    // one-shot of the voice is still sounding (or held by a pause); fading tails do not count.
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    bool IsLooping(VoiceId id) const;
    bool IsMuted(VoiceId id) const;
    float Volume(VoiceId id) const;   // 0 for a stale handle

    void SetMasterVolume(float volume);  // clamped to [0, 1]; 1 at creation
    float MasterVolume() const;

    // --- Output (one audio thread) ---
    // Writes `frames` mono samples (overwriting `out`), through the output limiter: every
    // sample lies strictly inside ±1. Safe against any main-thread call.
    void Mix(float* out, int frames);
    // Advances every voice by `frames` as Mix would, rendering nothing: keeps clips ending on
    // time when no device pulls the mixer.
    void Skip(int frames);

private:
    enum class LayerKind : uint8_t { Clip, OneShot, Tail };
    enum class VoiceState : uint8_t { Free, Live, Draining };

    struct Layer {
        AudioClipPtr clip;       // written on the main thread only
        AudioClip::PcmPtr pcm;   // the clip's samples as they were when it started
        int64_t position = 0;
        int voice = -1;
        int next = -1;           // next layer of the same voice
        int fadeLeft = -1;       // frames of fade-out left; -1 when not fading
        float gain = 1.0f;
        LayerKind kind = LayerKind::Clip;
        bool live = false;
        uint64_t renderedIn = 0; // block serial that last read this layer's samples
    };

    struct Voice {
        uint32_t generation = 0;
        VoiceState state = VoiceState::Free;
        int firstLayer = -1;
        int clipLayer = -1;
        float volume = 1.0f;
        float gain = 1.0f;       // the smoothed gain reached so far
        bool muted = false;
        bool paused = false;
        bool loop = false;
    };

    struct RenderVoice {
        float gainFrom;
        float gainTo;
        int firstItem;
        int itemCount;
    };

    struct RenderItem {
        const int16_t* data;
        int64_t length;
        int64_t position;
        int frames;
        bool loop;
        float gain;       // the layer's gain over the PCM's full scale
        float fade;       // fade gain at the first frame
        float fadeStep;   // per frame; 0 when not fading
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int AllocateLayer();
    void AttachLayer(int voiceIndex, int layerIndex);
    void EndLayer(int layerIndex);
    void FadeOutLayers(Voice& voice, bool oneShotsToo);
    bool InFlight(const Layer& layer) const;
    void Advance(int frames, bool render);
    void Render(float* out, int frames, float masterFrom, float masterTo);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<Layer> layers_;
    int layerCursor_ = 0;
    float masterVolume_ = 1.0f;
    float masterGain_ = 1.0f;
    uint64_t block_ = 0;               // serial of the latest Mix block
    std::atomic<uint64_t> rendering_;  // serial of the block being rendered; 0 when none
    bool warnedVoices_ = false;
    bool warnedLayers_ = false;

    // Audio-thread scratch, sized once at construction.
    std::vector<RenderVoice> renderVoices_;
    std::vector<RenderItem> renderItems_;
    std::array<float, kBlockFrames> voiceBuffer_{};
    Limiter limiter_;   // audio thread
    bool limitOutput_ = true;
};

}  // namespace engine
