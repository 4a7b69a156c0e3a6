// SceneFrames.h — times the frames of a scene the way the app runs them headless with drawing:
// the update (Engine::Frame) and the draw (a software frame of the engine's screen) apart,
// with the heap allocations and bytes of both. Include AllocationCounter.h once in the binary.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

#include "bench/engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SoftwareRenderer.h"

namespace bench_support {

// One frame (update, then draw) per iteration, after `warmFrames` unmeasured ones (long enough
// for every picture and text the scene cycles through to be made once); `beforeFrame` runs
// ahead of each frame (to hold a touch, say) and counts as the update's.
inline void MeasureSceneFrames(benchmark::State& state, engine::Engine& engine, int warmFrames = 240,
                               const std::function<void()>& beforeFrame = {}) {
    using Clock = std::chrono::steady_clock;
    constexpr float kStep = 1.0f / 60;
    engine::SoftwareRenderer screen;
    for (int i = 0; i < warmFrames; ++i) {
        if (beforeFrame) beforeFrame();
        engine.Frame(kStep);
        screen.Draw(engine);
    }
    double update = 0, draw = 0;
    long long frames = 0;
    const long long allocations = Allocations(), bytes = AllocatedBytes();
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (beforeFrame) beforeFrame();
        engine.Frame(kStep);
        auto t1 = Clock::now();
        screen.Draw(engine);
        auto t2 = Clock::now();
        update += std::chrono::duration<double, std::milli>(t1 - t0).count();
        draw += std::chrono::duration<double, std::milli>(t2 - t1).count();
        ++frames;
    }
    if (frames == 0) return;
    const double made = double(Allocations() - allocations), madeBytes = double(AllocatedBytes() - bytes);
    state.counters["update_ms"] = update / double(frames);
    state.counters["draw_ms"] = draw / double(frames);
    state.counters["frame_ms"] = (update + draw) / double(frames);
    state.counters["allocs_per_frame"] = made / double(frames);
    state.counters["bytes_per_frame"] = madeBytes / double(frames);
}

}  // namespace bench_support
