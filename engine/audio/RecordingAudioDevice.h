// RecordingAudioDevice.h — a device for tests: nothing plays by itself; Pump pulls a number of
// frames from the mixer on the calling thread and appends them to the recording.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <vector>

namespace engine {

class RecordingAudioDevice final : public AudioDevice {
public:
    bool Open(Mixer& mixer) override;
    void Close() override;
    bool IsOpen() const override { return mixer_ != nullptr; }
    int SampleRate() const override;

    // Mixes `frames` and returns them (a view into the recording, valid until the next Pump or
    // Clear). Does nothing while closed.
    const float* Pump(int frames);
    const std::vector<float>& Recorded() const { return recorded_; }
    void Clear() { recorded_.clear(); }

private:
    Mixer* mixer_ = nullptr;
    std::vector<float> recorded_;
};

}  // namespace engine
