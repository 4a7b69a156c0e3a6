// AudioLatencyBench.cpp — from a tap to the first mixed sample of the sound it starts, through
// the real SDL device (its dummy driver keeps the hardware's cadence): frames run at 60 Hz on
// the wall clock, the tap arrives at a random moment of a frame, and SDL_mixer's post-mix hook
// notes the first callback that carries the sound. Target: the first callback after the tap's
// frame.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdl/SdlAudioDevice.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

std::atomic<long long> g_callbacks{0};        // callbacks mixed so far
std::atomic<long long> g_soundedAt{-1};       // Clock ticks of the first callback with the sound
std::atomic<long long> g_soundedCallback{-1};

void PostMix(void*, Uint8* stream, int bytes) {
    long long n = g_callbacks.fetch_add(1) + 1;
    if (g_soundedAt.load() >= 0) return;
    const float* samples = reinterpret_cast<const float*>(stream);
    for (int i = 0; i < bytes / 4; ++i)
        if (samples[i] != 0.0f) {
            g_soundedCallback = n;
            g_soundedAt = Clock::now().time_since_epoch().count();
            return;
        }
}

// Plays its clip at the frame the pointer went down, as a fire button does.
struct Trigger : Component {
    AudioSource* source = nullptr;
    AudioClipPtr clip;
    long long frameEndCallbacks = -1;   // callbacks counted when the tap's frame ended
    void Update() override {
        if (GetSceneObject().GetEngine().GetInput().PointerPressed()) source->PlayOneShot(clip);
    }
    void LateUpdate() override {
        if (GetSceneObject().GetEngine().GetInput().PointerPressed()) frameEndCallbacks = g_callbacks.load();
    }
};

void BM_TapToFirstMixedSample(benchmark::State& state) {
    Log::SetEnabled(false);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Engine engine;
    auto device = std::make_unique<SdlAudioDevice>();
    if (!device->Open(AudioSystem::GetMixer())) {
        state.SkipWithError("no audio device");
        return;
    }
    const int buffer = device->BufferFrames();
    AudioSystem::SetDevice(std::move(device));
    Mix_SetPostMix(&PostMix, nullptr);
    SceneObject& o = engine.CreateObject("FireButton");
    Trigger& trigger = o.AddComponent<Trigger>();
    trigger.source = &o.AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->SetSamples(std::vector<float>(2400, 0.5f));   // 50 ms, loud from its first sample
    trigger.clip = clip;
    engine.Frame(1.0f / 60);

    std::mt19937 random(7);
    const auto frame = std::chrono::microseconds(16667);
    double totalMs = 0, worstMs = 0, totalAfter = 0;
    long long taps = 0, late = 0;
    for (auto _ : state) {
        // A frame boundary, then a tap somewhere inside the next frame.
        auto start = Clock::now();
        std::this_thread::sleep_until(start + std::chrono::microseconds(random() % 16667));
        g_soundedAt = -1;
        auto tapped = Clock::now();
        engine.GetInput().FeedPointerDown({10, 10});
        std::this_thread::sleep_until(start + frame);   // the event waits for the next frame
        engine.Frame(1.0f / 60);
        engine.GetInput().FeedPointerUp({10, 10});
        while (g_soundedAt.load() < 0 && Clock::now() - tapped < std::chrono::milliseconds(500))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        long long at = g_soundedAt.load();
        if (at < 0) {
            state.SkipWithError("the sound never reached the device");
            break;
        }
        double ms = std::chrono::duration<double, std::milli>(Clock::duration(at) - tapped.time_since_epoch()).count();
        long long after = g_soundedCallback.load() - trigger.frameEndCallbacks;   // 1: the next callback
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
        totalAfter += double(after);
        late += after > 1;
        ++taps;
        std::this_thread::sleep_for(std::chrono::milliseconds(60));   // let the sound end
        engine.Frame(1.0f / 60);
    }
    AudioSystem::SetDevice(nullptr);
    if (taps > 0) {
        state.counters["buffer_frames"] = buffer;
        state.counters["mean_ms"] = totalMs / double(taps);
        state.counters["mean_audio_frames"] = totalMs / double(taps) * kAudioSampleRate / 1000.0;
        state.counters["worst_ms"] = worstMs;
        state.counters["callbacks_after_frame"] = totalAfter / double(taps);
        state.counters["late_taps"] = double(late);
    }
    Log::SetEnabled(true);
}
BENCHMARK(BM_TapToFirstMixedSample)->Iterations(40)->Unit(benchmark::kMillisecond)->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
