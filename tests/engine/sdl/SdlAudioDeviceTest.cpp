// SdlAudioDeviceTest.cpp — the SDL device pulls the mixer on SDL's audio thread (dummy driver
// in tests) and, without any output, warns once and stays closed.
#include "engine/audio/AudioLog.h"
#include "engine/audio/Mixer.h"
#include "engine/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Capture is passed to the log as a plain function pointer and can hold no state, so the messages
// collect at namespace scope. SetUp empties the list so that one test's warnings don't count in
// the next.
std::vector<std::string> warnings;
void Capture(AudioLogLevel level, const char* message) {
    if (level == AudioLogLevel::Warning) warnings.emplace_back(message);
}

class AudioSdlDevice : public ::testing::Test {
protected:
    void SetUp() override {
        warnings.clear();
        SetAudioLogHook(&Capture);
    }
    void TearDown() override {
        // Closing comes first, so nothing pulls the mixer and the hook is still in place while the
        // device shuts down.
        device.Close();
        SetAudioLogHook(nullptr);
        // Drops the overriding driver hint, which would otherwise carry over into the next test in
        // this process.
        SDL_ResetHints();
    }

    Mixer mixer;  // outlives the device
    SdlAudioDevice device;
};

TEST_F(AudioSdlDevice, PullsTheMixerUntilClosed) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);  // whatever the machine has
    ASSERT_TRUE(device.Open(mixer)) << (warnings.empty() ? "" : warnings.front());
    EXPECT_TRUE(device.IsOpen());
    EXPECT_GT(device.SampleRate(), 0);
    EXPECT_GE(device.Channels(), 1);
    EXPECT_EQ(device.BufferFrames(), SdlAudioDevice::kBufferFrames) << "the dummy device takes the short buffer";

    auto clip = std::make_shared<AudioClip>();
    clip->SetSamples(std::vector<float>(4800, 0.1f));  // 100 ms
    const VoiceId voice = mixer.CreateVoice();
    mixer.Play(voice, clip);
    // Bounds the wait: if playback never advances, the loop ends after ten seconds and the
    // expectation below fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (mixer.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "the audio thread played the clip to its end";

    // Must be tried while the first device is still open, since that is what makes Open refuse.
    SdlAudioDevice second;
    EXPECT_FALSE(second.Open(mixer)) << "one output per process";
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.SampleRate(), 0);
    EXPECT_TRUE(device.Open(mixer)) << "free again after Close";
}

TEST_F(AudioSdlDevice, WithoutOutputWarnsOnceAndReportsClosed) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    EXPECT_FALSE(device.Open(mixer));
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.SampleRate(), 0);
    // An assertion rather than an expectation, because the next line indexes the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("runs silently"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace engine
