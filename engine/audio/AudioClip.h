// AudioClip.h — a named piece of mono PCM at the mixer's rate, shared read-only between the
// clip table, the voices that play it and the audio thread.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 48000;  // every clip and the mixer run at this rate

// Mono 16-bit PCM: half the memory of float samples, which counts over the few hundred clips
// the app renders at start-up (a phone keeps every one of them resident).
struct AudioClip {
    static constexpr float kFullScale = 32768.0f;   // so that k / 2^n steps are exact

    std::string name;
    std::vector<int16_t> pcm;

    int64_t Frames() const { return static_cast<int64_t>(pcm.size()); }
    double Seconds() const { return static_cast<double>(pcm.size()) / kAudioSampleRate; }
    float Sample(size_t i) const { return static_cast<float>(pcm[i]) / kFullScale; }

    // Samples in [-1, 1) (beyond it clipped), rounded to the nearest step.
    void SetSamples(const std::vector<float>& samples) {
        pcm.resize(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) {
            const float scaled = std::clamp(samples[i], -1.0f, 1.0f) * kFullScale;
            pcm[i] = static_cast<int16_t>(std::clamp(std::lround(scaled), -32768L, 32767L));
        }
    }
    std::vector<float> Samples() const {
        std::vector<float> out(pcm.size());
        for (size_t i = 0; i < pcm.size(); ++i) out[i] = Sample(i);
        return out;
    }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
