// WebAudioDevice.h — plays the Mixer through Web Audio: the page starts an AudioContext at the
// first touch (browsers allow sound only after one) with a 256-frame processor that asks for
// each block here, on the page's thread. Until then, or while the browser holds the context
// suspended, the engine advances the mixer silently, as it does without a device.
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerResampler.h"

namespace engine {

class WebAudioDevice final : public AudioDevice {
public:
    static constexpr int kBufferFrames = 256;   // as on the desktop: 5.3 ms at 48 kHz

    WebAudioDevice();
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    bool Open(Mixer& mixer) override;
    void Close() override;
    bool IsOpen() const override { return mixer_ != nullptr; }
    int SampleRate() const override { return IsOpen() ? rate_ : 0; }
    bool PullsTheMixer() const override { return IsOpen() && running_; }

    // From the page: the context runs (at `rate` frames a second) or not; a block of `frames`
    // mono samples, mixed into a buffer that stays valid until the next call.
    void SetRunning(bool running, int rate);
    const float* Fill(int frames);
    static WebAudioDevice* Current();

private:
    Mixer* mixer_ = nullptr;
    int rate_ = 0;
    bool running_ = false;
    std::vector<float> block_;
    std::optional<MixerResampler> resampler_;   // when the context does not run at 48 kHz
};

}  // namespace engine
