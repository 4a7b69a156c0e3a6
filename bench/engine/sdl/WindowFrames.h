// WindowFrames.h — a scene's frames as the app runs them in a real window: the desktop backend
// (its drawing path, its frame limiter and its waits while nothing moves), the SDL audio device,
// the wall clock. Measured from the process's CPU time (every thread: compositor, audio, SDL)
// over a stretch of wall time, once the scene has run a while. Run under an X display (bench/run
// starts Xvfb); the window has the app's default size.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlBackend.h"

namespace bench_support {

inline double ProcessCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// A window on `engine` (opened at once, so that what the scene builds next is laid out at its
// size), with the app's audio device.
struct Window {
    engine::SdlBackend backend;
    engine::Engine& engine;
    bool open = false;

    explicit Window(engine::Engine& e, engine::SdlBackendConfig config = {}) : backend(config), engine(e) {
        open = backend.Open(engine);
        auto device = std::make_unique<engine::SdlAudioDevice>();
        if (open && device->Open(engine::AudioSystem::GetMixer())) engine::AudioSystem::SetDevice(std::move(device));
        engine.SetRenderCallback([this] { backend.Render(engine); });
    }
    ~Window() {
        engine.SetRenderCallback(nullptr);
        engine::AudioSystem::SetDevice(nullptr);
    }
    // One frame of the app's loop.
    void Frame() {
        backend.PumpEvents(engine);
        engine.Frame(backend.NextDelta(engine));
        backend.EndFrame(engine);
    }
    void RunFor(double seconds, const std::function<void()>& beforeFrame = {}) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (beforeFrame) beforeFrame();
            Frame();
        }
    }
};

// `warmSeconds` of frames unmeasured, then `seconds` measured: the CPU time of a displayed
// frame (a frame that showed something new) and the share of one core the app took.
inline void MeasureWindow(benchmark::State& state, Window& window, double seconds, double warmSeconds = 3,
                          const std::function<void()>& beforeFrame = {}) {
    if (!window.open) {
        state.SkipWithError("no window could be opened (is there an X display?)");
        return;
    }
    window.RunFor(warmSeconds, beforeFrame);
    const engine::SdlBackend::Counters before = window.backend.GetCounters();
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) window.RunFor(seconds, beforeFrame);
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const engine::SdlBackend::Counters& after = window.backend.GetCounters();
    const double shown = double(after.presented - before.presented);
    state.counters["cpu_ms_per_frame"] = shown > 0 ? cpu * 1000 / shown : 0;
    state.counters["cpu_share_percent"] = wall > 0 ? cpu / wall * 100 : 0;
    state.counters["shown_per_s"] = wall > 0 ? shown / wall : 0;
    state.counters["frames_per_s"] = wall > 0 ? double(after.frames - before.frames) / wall : 0;
    state.counters["sent_mpx_per_s"] = wall > 0 ? double(after.sentPixels - before.sentPixels) / wall / 1e6 : 0;
    state.counters["idle_waits"] = double(after.idleWaits - before.idleWaits);
}

}  // namespace bench_support
