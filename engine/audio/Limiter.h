// Limiter.h — the mixer's last stage: a fixed headroom gain, then a gain that follows the sum's
// peaks down within a millisecond and back up over a few hundred, then a soft knee that bends
// whatever still rises past it towards, but never to, the ceiling. No sample leaves at or past
// full scale however many voices sum, and a single sound at its normal level passes untouched.
#pragma once

namespace engine {

class Limiter {
public:
    static constexpr float kHeadroom = 0.8f;    // about −2 dB on the sum, before anything else
    static constexpr float kThreshold = 0.72f;  // the level the follower holds the peaks to
    static constexpr float kKnee = 0.8f;        // the soft knee starts here
    static constexpr float kCeiling = 0.97f;    // and approaches this, never reaching it

    // Limits `count` samples in place; the follower's state carries over from call to call.
    void Process(float* samples, int count);
    float Gain() const { return gain_; }   // the follower's gain now (1: no reduction)
    void Reset() { gain_ = 1; }

private:
    float gain_ = 1;
};

}  // namespace engine
