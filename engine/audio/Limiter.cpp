#include "engine/audio/Limiter.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
// Per-sample steps of the follower: about 1 ms to pull the gain down, 250 ms to let it go.
const float kAttack = 1.0f - std::exp(-1.0f / (0.001f * float(kAudioSampleRate)));
const float kRelease = 1.0f - std::exp(-1.0f / (0.25f * float(kAudioSampleRate)));

// Unchanged up to the knee; above it x / (1 + x), which leaves the knee with slope 1 and only
// approaches the ceiling (unlike tanh, it does not round to it for any sum the voices reach).
float SoftKnee(float v) {
    const float a = std::fabs(v);
    if (a <= Limiter::kKnee) return v;
    constexpr float room = Limiter::kCeiling - Limiter::kKnee;
    const float x = (a - Limiter::kKnee) / room;
    const float bent = Limiter::kKnee + room * (x / (1.0f + x));
    return v < 0 ? -bent : bent;
}
}  // namespace

void Limiter::Process(float* samples, int count) {
    for (int i = 0; i < count; ++i) {
        float v = samples[i] * kHeadroom;
        const float a = std::fabs(v);
        const float target = a > kThreshold ? kThreshold / a : 1.0f;
        gain_ += (target - gain_) * (target < gain_ ? kAttack : kRelease);
        samples[i] = SoftKnee(v * gain_);
    }
}

}  // namespace engine
