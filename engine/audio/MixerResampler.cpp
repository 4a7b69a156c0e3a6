/*
 * Resamples the mixer's stream by walking position_ through a buffer that is refilled one Mix
 * block at a time; each output frame blends the two samples around that position.
 */
#include "engine/audio/MixerResampler.h"

#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

MixerResampler::MixerResampler(Mixer& mixer, int outputRate)
    : mixer_(mixer),
      outputRate_(std::max(1, outputRate)),
      step_(static_cast<double>(kAudioSampleRate) / outputRate_),
      source_(Mixer::kBlockFrames + 1, 0.0f) {}

void MixerResampler::Pull(float* out, int frames) {
    for (int n = 0; n < frames; ++n) {
        // Both neighbours must be in the buffer: with 257 entries, position 256.3 triggers a
        // refill and becomes 0.3.
        while (position_ + 1.0 >= static_cast<double>(count_)) {
            // Keep the last frame so the interpolation runs across the refill.
            source_[0] = source_[count_ - 1];
            position_ -= static_cast<double>(count_ - 1);
            mixer_.Mix(source_.data() + 1, Mixer::kBlockFrames);
            count_ = source_.size();
        }
        const size_t i = static_cast<size_t>(position_);
        const float f = static_cast<float>(position_ - static_cast<double>(i));
        out[n] = source_[i] + f * (source_[i + 1] - source_[i]);
        position_ += step_;
    }
}

}  // namespace engine
