// SdlAudioDevice.h — plays a Mixer through SDL2_mixer: a 48 kHz stream with a 256-frame buffer
// (512 where the device refuses that), pulled on SDL's audio thread through the music hook,
// mono copied to every channel.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerResampler.h"
#include "engine/audio/WavWriter.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One per process (SDL_mixer has one output); a second Open while one is open fails. Opens the
// SDL audio subsystem itself if nobody has, and closes it again on Close.
class SdlAudioDevice final : public AudioDevice {
public:
    // 5.3 ms at 48 kHz, so a sound starts at the first callback after the frame that asked for
    // it; SDL's default would be 85 ms. A device that refuses it gets the fallback (10.7 ms).
    static constexpr int kBufferFrames = 256;
    static constexpr int kFallbackBufferFrames = 512;

    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool Open(Mixer& mixer) override;  // logs one warning and returns false without a device
    void Close() override;
    bool IsOpen() const override { return mixer_ != nullptr; }
    int SampleRate() const override { return IsOpen() ? rate_ : 0; }
    int Channels() const { return IsOpen() ? channels_ : 0; }
    int BufferFrames() const { return IsOpen() ? bufferFrames_ : 0; }   // the buffer asked for and granted

    // Records what the device plays (mono, at its rate) into `path` until Close; false, with a
    // warning, when the file cannot be written. The audio thread hands the samples over and
    // OnFrame writes them, so the device's thread never waits on the disk.
    bool RecordTo(const std::string& path);
    void OnFrame(float seconds) override;

private:
    static void Hook(void* self, uint8_t* stream, int bytes);
    void Fill(uint8_t* stream, int bytes);
    void Fail(const char* what);  // the one warning of a failed Open

    Mixer* mixer_ = nullptr;
    bool ownsSubsystem_ = false;
    int rate_ = 0;
    int channels_ = 0;
    int bufferFrames_ = 0;
    bool floatSamples_ = true;
    std::vector<float> staged_;  // one chunk on its way to the stream
    std::optional<MixerResampler> resampler_;  // when the device does not run at 48 kHz
    // The recording: samples the audio thread caught, waiting for the main thread to write.
    std::mutex tapLock_;
    std::vector<float> tapped_, writing_;
    bool tapping_ = false;
    WavWriter recording_;
};

}  // namespace engine
