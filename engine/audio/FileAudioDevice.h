// FileAudioDevice.h — the output of a run without a sound card: the frame clock pulls the mixer
// (each frame's length of samples, at the mixer's rate) and the samples go into a WAV file, so
// a headless run can be listened to and measured.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavWriter.h"

namespace engine {

class FileAudioDevice final : public AudioDevice {
public:
    explicit FileAudioDevice(std::string path) : path_(std::move(path)) {}
    ~FileAudioDevice() override { Close(); }

    bool Open(Mixer& mixer) override;   // false, with a warning, when the file cannot be written
    void Close() override;
    bool IsOpen() const override { return mixer_ != nullptr; }
    int SampleRate() const override;
    void OnFrame(float seconds) override;   // mixes the frame's samples into the file

private:
    std::string path_;
    Mixer* mixer_ = nullptr;
    WavWriter file_;
    std::vector<float> buffer_;
    double owed_ = 0;   // fractions of a sample carried from frame to frame
};

}  // namespace engine
