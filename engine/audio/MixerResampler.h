// MixerResampler.h — pulls a mixer's 48 kHz stream at another output rate (for devices that
// will not run at 48 kHz), interpolating linearly. Allocation-free once constructed.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Mixer;

class MixerResampler {
public:
    MixerResampler(Mixer& mixer, int outputRate);

    void Pull(float* out, int frames);  // `frames` at the output rate
    int OutputRate() const { return outputRate_; }

private:
    Mixer& mixer_;
    int outputRate_;
    double step_;          // mixer frames per output frame
    double position_ = 1;  // into source_; 0 is the padding before the first frame
    std::vector<float> source_;  // source_[0] carries the last frame of the previous chunk
    size_t count_ = 1;
};

}  // namespace engine
