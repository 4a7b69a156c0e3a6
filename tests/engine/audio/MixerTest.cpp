// MixerTest.cpp — what voices put into the mixed stream: overlap, restarts, fades, pause, mute,
// loops, is-playing, limits, and the audio thread's rules (no allocation, no freed clip read).
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include "engine/audio/MixerResampler.h"
#include "engine/audio/RecordingAudioDevice.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <thread>
#include <vector>

// Counts heap traffic on the calling thread, to show that Mix allocates and frees nothing.
namespace {
// One counter per thread, so allocations on other threads do not disturb a measurement and no
// locking is needed.
thread_local long heapCalls = 0;
}

// Replaces the global operator for the whole test program. malloc may return null for 0 bytes
// while new must not, so an empty request asks for 1 byte.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++heapCalls;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so that an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++heapCalls;
    // Here failure is reported as null, without the throw of the plain form.
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Out of line, so that the compiler does not see free() meet a new-expression's pointer.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    // Deleting null touches no heap, so it does not count.
    if (p != nullptr) ++heapCalls;
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
// The sized forms drop the size, which free does not need, and share the one place that counts.
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }

namespace engine {
namespace {

// Length of a gain ramp in frames. The expected values below are computed from it, so they follow
// when it changes.
constexpr int kFade = Mixer::kFadeFrames;

AudioClipPtr Clip(std::vector<float> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test";
    // The clip keeps 16-bit steps, so exact comparisons need values that are multiples of 1/32768,
    // such as 0.25 or 0.0625.
    clip->SetSamples(samples);
    return clip;
}

AudioClipPtr Constant(float value, int frames) { return Clip(std::vector<float>(static_cast<size_t>(frames), value)); }

// Every sample tells where it came from: sample i is (i + 1) / 32768 (one PCM step each).
AudioClipPtr Ramp(int frames) {
    std::vector<float> samples(static_cast<size_t>(frames));
    // Starting at one step and not at 0 lets the first frame be told from silence. The longest
    // ramp used here, 20000 frames, stays below full scale.
    for (int i = 0; i < frames; ++i) samples[static_cast<size_t>(i)] = static_cast<float>(i + 1) / 32768.0f;
    return Clip(std::move(samples));
}

// The value Ramp holds at a position: 1000 gives 1001 / 32768. A mixed frame thus shows which clip
// frame it came from.
float RampAt(int64_t position) { return static_cast<float>(position + 1) / 32768.0f; }

// The mixing itself is examined with the output limiter off; it has a test of its own.
constexpr Mixer::Limits kUnlimited{64, 256, false};

class AudioMixer : public ::testing::Test {
protected:
    void SetUp() override { device.Open(mixer); }

    std::vector<float> Pump(int frames) {
        // Copies the frames out, so a result stays valid over later pumps. The device must be
        // open, as a closed one returns null.
        const float* out = device.Pump(frames);
        return {out, out + frames};
    }

    Mixer mixer{kUnlimited};
    RecordingAudioDevice device;
    VoiceId voice = mixer.CreateVoice();
};

TEST_F(AudioMixer, OneShotsOverlapEachOtherAndTheVoiceClip) {
    mixer.Play(voice, Constant(0.25f, 4000));
    mixer.PlayOneShot(voice, Ramp(4000));
    Pump(100);
    mixer.PlayOneShot(voice, Constant(0.125f, 4000), 0.5f);  // starts 100 frames later
    const std::vector<float> out = Pump(300);
    for (int i = 0; i < 300; ++i) {
        // The ramp has played 100 frames before this block and so continues at 100 + i. The late
        // one-shot adds 0.125 × 0.5 = 0.0625.
        ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], 0.25f + RampAt(100 + i) + 0.0625f) << "frame " << i;
    }
}

TEST_F(AudioMixer, SecondPlayRestartsAndFadesTheFirstClipOut) {
    mixer.Play(voice, Ramp(4000));
    Pump(1000);
    mixer.Play(voice, Constant(0.25f, 4000));
    const std::vector<float> out = Pump(300);
    for (int i = 0; i < 300; ++i) {
        // The cut clip runs on from frame 1000 while its gain falls in a line from 1 to 0. The new
        // clip is at full level from its first frame.
        const float tail = i < kFade ? RampAt(1000 + i) * (1.0f - static_cast<float>(i) / kFade) : 0.0f;
        ASSERT_NEAR(out[static_cast<size_t>(i)], 0.25f + tail, 1e-5f) << "frame " << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixer, StopFadesEverythingOutWithoutAStep) {
    mixer.SetLoop(voice, true);
    mixer.Play(voice, Constant(0.5f, 300));
    mixer.PlayOneShot(voice, Constant(0.25f, 4000));
    EXPECT_FLOAT_EQ(Pump(100).back(), 0.75f);
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    const std::vector<float> out = Pump(400);
    float previous = 0.75f;
    for (size_t i = 0; i < out.size(); ++i) {
        // Two bounds describe the fade: the output never rises, and no frame falls by more than
        // the slope of a line from 0.75 to 0 over kFade frames.
        ASSERT_LE(out[i], previous + 1e-6f) << "frame " << i;
        ASSERT_LE(previous - out[i], 0.75f / kFade + 1e-5f) << "a step at frame " << i;
        previous = out[i];
    }
    EXPECT_EQ(out[kFade], 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
}

// Pause holds the place; mute lets time run on in silence. Either way the sound goes and comes
// back through a 2 ms ramp, and the voice still counts as playing.
struct HoldCase {
    const char* name;
    void (*hold)(Mixer&, VoiceId);
    void (*release)(Mixer&, VoiceId);
    // True if the position stands still during the hold, false if it runs on unheard.
    bool keepsPlace;
    // GoogleTest finds this by name and prints the case's name in its messages.
    friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class AudioMixerHold : public AudioMixer, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(AudioMixerHold, SilencesThenResumesWhereItShould) {
    const HoldCase& c = GetParam();
    mixer.Play(voice, Ramp(20000));
    // Hold and release must act on one-shots too. Both sounds are at the same position, so
    // together they give 1 + 0.5 = 1.5 times the ramp.
    mixer.PlayOneShot(voice, Ramp(20000), 0.5f);
    Pump(1000);
    c.hold(mixer, voice);
    const std::vector<float> held = Pump(2000);
    for (int i = 0; i < kFade; ++i) {
        // The first held frame is already one step down, so the gain reaches 0 at frame kFade - 1,
        // the last of the fade.
        const float gain = 1.0f - static_cast<float>(i + 1) / kFade;
        ASSERT_NEAR(held[static_cast<size_t>(i)], 1.5f * RampAt(1000 + i) * gain, 1e-5f) << "fade frame " << i;
    }
    for (size_t i = kFade; i < held.size(); ++i) ASSERT_EQ(held[i], 0.0f) << "held frame " << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));

    c.release(mixer, voice);
    const std::vector<float> resumed = Pump(500);
    // A paused clip still moves during its fade-out, so it resumes at 1000 + kFade. A muted one
    // has used all 2000 frames and resumes at 3000.
    const int64_t position = c.keepsPlace ? 1000 + kFade : 1000 + 2000;
    for (int i = 0; i < 500; ++i) {
        // The way back mirrors the fade: full gain is reached at frame kFade - 1 and then held.
        const float gain = std::min(1.0f, static_cast<float>(i + 1) / kFade);
        ASSERT_NEAR(resumed[static_cast<size_t>(i)], 1.5f * RampAt(position + i) * gain, 1e-5f) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PauseAndMute, AudioMixerHold,
    ::testing::Values(HoldCase{"Pause", [](Mixer& m, VoiceId v) { m.Pause(v); },
                               [](Mixer& m, VoiceId v) { m.UnPause(v); }, true},
                      HoldCase{"Mute", [](Mixer& m, VoiceId v) { m.SetMute(v, true); },
                               [](Mixer& m, VoiceId v) { m.SetMute(v, false); }, false}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return std::string(info.param.name); });

TEST_F(AudioMixer, LoopWrapsAndAPlainClipEnds) {
    mixer.SetLoop(voice, true);
    mixer.Play(voice, Ramp(300));
    std::vector<float> out = Pump(1000);
    // Frame 299 is the last sample of the first lap and frame 300 is sample 0 again, with no gap
    // or fade between them.
    for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], RampAt(i % 300)) << "frame " << i;

    mixer.SetLoop(voice, false);  // the clip now playing finishes its lap and ends
    out = Pump(400);
    // 1000 frames are three laps of 300 and 100 more, so samples 100 to 299 are left: 200 frames,
    // then silence.
    for (int i = 0; i < 200; ++i) ASSERT_FLOAT_EQ(out[static_cast<size_t>(i)], RampAt(100 + i)) << "frame " << i;
    for (size_t i = 200; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << "frame " << i;
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST_F(AudioMixer, IsPlayingCoversClipPauseAndOneShotsButNotTails) {
    EXPECT_FALSE(mixer.IsPlaying(voice));
    mixer.Play(voice, Constant(0.5f, 1000));
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "before the audio thread has run";
    mixer.Pause(voice);
    // Five times the clip's length: a paused clip that kept running would have ended by now.
    Pump(5000);
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "paused";
    mixer.UnPause(voice);
    Pump(1000);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "ended";

    mixer.PlayOneShot(voice, Constant(0.5f, 500));
    EXPECT_TRUE(mixer.IsPlaying(voice)) << "a one-shot alone";
    Pump(500);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "the one-shot ended";

    mixer.Play(voice, Constant(0.5f, 1000));
    mixer.Stop(voice);
    // The answer changes with the call itself, before any frame is mixed; the next line shows that
    // the tail can still be heard.
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "stopped, while the tail still fades";
    EXPECT_NE(Pump(10).front(), 0.0f);

    mixer.Play(voice, Constant(0.5f, 1000));
    mixer.DestroyVoice(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice)) << "destroyed";
    mixer.Play(voice, Constant(0.5f, 1000));  // a stale handle does nothing
    // Gives the destroyed voice's fade time to run out before silence is checked.
    Pump(200);
    EXPECT_EQ(Pump(100).back(), 0.0f);
    EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
}

TEST_F(AudioMixer, VoiceVolumeMasterVolumeAndMuteRampInsteadOfJumping) {
    mixer.SetLoop(voice, true);
    mixer.Play(voice, Constant(0.75f, 1000));
    Pump(100);
    mixer.SetVolume(voice, 0.5f);
    mixer.SetMasterVolume(0.5f);
    const std::vector<float> out = Pump(400);
    for (size_t i = 1; i < out.size(); ++i) {
        // Two gains ramp at the same time, so the bound allows twice the slope of one full ramp at
        // level 0.75.
        ASSERT_LE(std::fabs(out[i] - out[i - 1]), 0.75f * 2.0f / kFade) << "a step at frame " << i;
    }
    EXPECT_FLOAT_EQ(out.back(), 0.75f * 0.5f * 0.5f);
    EXPECT_EQ(mixer.Volume(voice), 0.5f);
    mixer.SetVolume(voice, 7.0f);
    EXPECT_EQ(mixer.Volume(voice), 1.0f) << "volume is clamped to [0, 1]";
}

// A voice muted (or turned down) before its first clip starts there: no glide, so the music of
// a player who switched it off makes no sound at all when it starts.
TEST_F(AudioMixer, AVoiceMutedBeforeItsFirstClipStaysSilentFromItsFirstSample) {
    const VoiceId quiet = mixer.CreateVoice();
    mixer.SetMute(quiet, true);
    mixer.SetLoop(quiet, true);
    mixer.Play(quiet, Constant(0.75f, 1000));
    const VoiceId soft = mixer.CreateVoice();
    mixer.SetVolume(soft, 0.2f);
    mixer.Play(soft, Constant(0.5f, 1000));
    const std::vector<float> out = Pump(200);
    EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 0.5f * 0.2f) << "from the first sample on";
}

TEST_F(AudioMixer, RecordingDeviceKeepsWhatItPumpsOnlyWhileOpen) {
    mixer.Play(voice, Ramp(1000));
    Pump(300);
    Pump(200);
    ASSERT_EQ(device.Recorded().size(), 500u);
    for (int i = 0; i < 500; ++i) ASSERT_FLOAT_EQ(device.Recorded()[static_cast<size_t>(i)], RampAt(i));
    EXPECT_EQ(device.SampleRate(), kAudioSampleRate);

    device.Close();
    // After closing, a pump yields null and records nothing, but what was recorded before stays
    // readable.
    EXPECT_EQ(device.Pump(100), nullptr);
    EXPECT_EQ(device.Recorded().size(), 500u);
    EXPECT_EQ(device.SampleRate(), 0);
}

// A mixer that no device pulls (the app without audio) must not fill up: cut clips that never
// get to fade are taken over, and Skip lets clips end on time.
TEST_F(AudioMixer, UnpulledMixerNeitherFillsUpNorKeepsEndedClipsPlaying) {
    Mixer small(Mixer::Limits{2, 4, false});
    const VoiceId a = small.CreateVoice();
    const VoiceId b = small.CreateVoice();
    EXPECT_FALSE(small.CreateVoice().Valid()) << "only two voices";
    for (int i = 0; i < 100; ++i) small.Play(a, Constant(0.25f, 1000));
    small.PlayOneShot(b, Constant(0.5f, 1000));
    EXPECT_TRUE(small.IsPlaying(a));
    EXPECT_TRUE(small.IsPlaying(b));

    small.DestroyVoice(a);  // its clip would fade out, but nothing pulls the mixer
    EXPECT_TRUE(small.CreateVoice().Valid()) << "a destroyed voice is taken back";
    small.Skip(1000);
    EXPECT_FALSE(small.IsPlaying(b)) << "Skip ends clips on time";
}

TEST_F(AudioMixer, MixAllocatesAndFreesNothing) {
    std::vector<VoiceId> voices{voice};
    for (int i = 0; i < 31; ++i) voices.push_back(mixer.CreateVoice());
    // Mixes looping, ending, stopped and destroyed voices, so that the measured blocks pass
    // through each of these states.
    for (size_t i = 0; i < voices.size(); ++i) {
        mixer.SetLoop(voices[i], i % 2 == 0);
        // Ends inside the second block of 512 frames. If Mix dropped the last reference at that
        // point, the free would be counted.
        mixer.Play(voices[i], Constant(0.01f, 700));    // the mixer holds the only reference
        mixer.PlayOneShot(voices[i], Constant(0.01f, 300));
        if (i % 3 == 0) mixer.Stop(voices[i]);
        if (i % 5 == 0) mixer.DestroyVoice(voices[i]);
    }
    std::vector<float> out(512);
    // Read after the output buffer is allocated, so that only the Mix calls are measured. The 20
    // blocks make 10240 frames, well past the end of the unlooped clips.
    const long before = heapCalls;
    for (int block = 0; block < 20; ++block) mixer.Mix(out.data(), 512);
    EXPECT_EQ(heapCalls, before);
}

// Clips whose last outside reference is dropped at once, played, cut and destroyed while the
// audio thread mixes; the sanitizer reports any read of a freed clip.
TEST_F(AudioMixer, MainThreadChangesWhileTheAudioThreadMixes) {
    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> out(512);
        while (!done.load()) mixer.Mix(out.data(), 512);
    });
    std::vector<VoiceId> voices;
    for (int i = 0; i < 3000; ++i) {
        const VoiceId v = mixer.CreateVoice();
        mixer.SetLoop(v, i % 4 == 0);
        // Lengths vary from 64 to 563 frames, so clips end at many different places within a block
        // of 512.
        mixer.Play(v, Constant(0.01f, 64 + i % 500));
        mixer.PlayOneShot(v, Constant(0.01f, 32 + i % 200));
        if (i % 3 == 0) mixer.Play(v, Constant(0.01f, 100));
        if (i % 7 == 0) mixer.Stop(v);
        if (i % 11 == 0) mixer.Pause(v);
        voices.push_back(v);
        // At most 16 voices stay alive between rounds: the 17th pushes out the oldest, often while
        // it still sounds.
        if (voices.size() > 16) {
            mixer.DestroyVoice(voices.front());
            voices.erase(voices.begin());
        }
    }
    for (VoiceId v : voices) mixer.DestroyVoice(v);
    done = true;
    // Join before pumping, because Pump mixes on this thread and two threads must not mix at once.
    audio.join();
    Pump(512);
    EXPECT_EQ(Pump(16).back(), 0.0f);
}

// The output stage: a single sound at its normal level passes with only the headroom taken off;
// however many voices pile up, no sample reaches full scale, and once they stop the level comes
// back without a step.
TEST(AudioMixerOutput, KeepsHeadroomAndLimitsSmoothlyWhateverSumsUp) {
    Mixer mixer;
    std::vector<float> square(4800);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 24) % 2 ? 0.89f : -0.89f;   // 1 kHz at −1 dBFS
    const VoiceId alone = mixer.CreateVoice();
    mixer.Play(alone, Clip(square));
    std::vector<float> out(2400);
    mixer.Mix(out.data(), int(out.size()));
    EXPECT_NEAR(*std::max_element(out.begin(), out.end()), 0.89f * Limiter::kHeadroom, 1e-3) << "one sound: untouched";

    std::vector<VoiceId> crowd;
    for (int v = 0; v < 16; ++v) {
        crowd.push_back(mixer.CreateVoice());
        mixer.Play(crowd.back(), Clip(square));
    }
    std::vector<float> loud(4800);
    mixer.Mix(loud.data(), int(loud.size()));
    float peak = 0, step = 0;
    for (size_t i = 0; i < loud.size(); ++i) {
        peak = std::max(peak, std::fabs(loud[i]));
        if (i > 0 && (i % 24) != 0) step = std::max(step, std::fabs(loud[i] - loud[i - 1]));
    }
    EXPECT_LT(peak, Limiter::kCeiling) << "seventeen full-scale voices stay inside the ceiling";
    EXPECT_GT(peak, 0.6f) << "and still sound loud";
    EXPECT_LT(step, 0.05f) << "the gain glides between the wave's own edges";
}

class AudioMixerResampler : public ::testing::TestWithParam<int> {};

// A looping 1 kHz sine pulled at another rate is still that sine, sample for sample, across
// every refill from the mixer.
TEST_P(AudioMixerResampler, KeepsPitchAndContinuityAtTheOutputRate) {
    const int rate = GetParam();
    std::vector<float> sine(4800);
    for (size_t i = 0; i < sine.size(); ++i) sine[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * 1000.0 * i / kAudioSampleRate));
    Mixer mixer{kUnlimited};
    const VoiceId voice = mixer.CreateVoice();
    mixer.SetLoop(voice, true);
    mixer.Play(voice, Clip(sine));
    MixerResampler resampler(mixer, rate);
    std::vector<float> out(static_cast<size_t>(rate));
    for (size_t done = 0; done < out.size(); done += 700) {
        resampler.Pull(out.data() + done, static_cast<int>(std::min<size_t>(700, out.size() - done)));
    }
    for (size_t n = 0; n < out.size(); ++n) {
        ASSERT_NEAR(out[n], std::sin(2.0 * std::numbers::pi * 1000.0 * static_cast<double>(n) / rate), 3e-3) << "frame " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, AudioMixerResampler, ::testing::Values(44100, 22050, 96000));

}  // namespace
}  // namespace engine

TEST(AudioClipPcm, SamplesAreKeptAsSixteenBitStepsAndClippedAtFullScale) {
    engine::AudioClip clip;
    clip.SetSamples({0.5f, -0.25f, 1.5f, -2.0f, 1.0f / 32768.0f, 0.3f});
    ASSERT_EQ(clip.Frames(), 6);
    EXPECT_EQ(clip.Sample(0), 0.5f);
    EXPECT_EQ(clip.Sample(1), -0.25f);
    EXPECT_EQ((*clip.Samples16())[2], 32767) << "past full scale: the loudest step, not a wrap";
    EXPECT_EQ((*clip.Samples16())[3], -32768);
    EXPECT_EQ((*clip.Samples16())[4], 1);
    EXPECT_NEAR(clip.Sample(5), 0.3f, 0.5f / 32768.0f) << "rounded to the nearest step";
}
