// AudioClip.h — a named piece of mono PCM at the mixer's rate, shared read-only between the
// clip table, the voices that play it and the audio thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kAudioSampleRate = 48000;  // every clip and the mixer run at this rate

struct AudioClip {
    std::string name;
    std::vector<float> samples;  // mono, nominally within [-1, 1]

    int64_t Frames() const { return static_cast<int64_t>(samples.size()); }
    double Seconds() const { return static_cast<double>(samples.size()) / kAudioSampleRate; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
