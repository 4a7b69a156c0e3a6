/*
 * Measures the delay from touch to sound by replacing the audio device with one that records the
 * mixer's output on demand. The test first brings the mixer to silence, then presses the fire
 * area, runs one frame and looks for the shot in the first 2 ms pumped afterwards.
 */
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/AudioSource.h"
#include "modes/gun/tests/GunWorld.h"

using namespace propbox;
using gun_tests::GunWorld;

namespace {

class TouchToSound : public GunWorld {
protected:
    TouchToSound() {
        auto device = std::make_unique<engine::RecordingAudioDevice>();
        device->Open(engine::AudioSystem::GetMixer());
        // The audio system takes ownership below; this borrowed pointer is good until the
        // destructor removes the device.
        recorder = device.get();
        engine::AudioSystem::SetDevice(std::move(device));
    }
    ~TouchToSound() override { engine::AudioSystem::SetDevice(nullptr); }
    static float Peak(const float* samples, int n) {
        float peak = 0;
        for (int i = 0; i < n; ++i) peak = std::max(peak, std::fabs(samples[i]));
        return peak;
    }
    engine::RecordingAudioDevice* recorder = nullptr;
};

}  // namespace

TEST_F(TouchToSound, TheShotStartsSoundingInTheFrameOfThePressThatFiresIt) {
    Boot();
    OpenGun(kAk);
    AudioManager::Instance()->musicSource->Stop();
    RunSeconds(0.3f);
    recorder->Pump(engine::kAudioSampleRate);   // let the clicks and the music's tail die away
    const int block = engine::kAudioSampleRate / 100;   // 10 ms
    // Without proven silence, leftover sound could pass for the shot.
    ASSERT_LT(Peak(recorder->Pump(block), block), 1e-3f) << "silence before the touch";

    ASSERT_TRUE(Hold(kFireArea));
    RunFrames(1);
    const int transient = engine::kAudioSampleRate / 500;   // the first 2 ms after that frame
    const float* out = recorder->Pump(transient);
    EXPECT_GT(Peak(out, transient), 0.05f) << "the shot is already in the mixer when the frame ends";
    Release();
    RunFrames(1);
}
