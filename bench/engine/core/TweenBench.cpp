// TweenBench.cpp — ours against tweeny (a header-only tweening library) on the same work:
// 10,000 float tweens of 1 s with out-quad easing, stepped by 1/60 s. Reported per tween step.
#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tweens.h"

using namespace engine;

namespace {
constexpr int kTweens = 10000;
constexpr int kStepsPerRun = 50;   // within the second, so every tween stays running

// Ours: floats written in place, as the engine's own shortcuts write them.
void BM_TweenStepOurs(benchmark::State& state) {
    Log::SetEnabled(false);
    Engine engine;
    std::vector<float> values(kTweens);
    for (auto _ : state) {
        state.PauseTiming();
        engine.Tweens().KillAll();
        for (float& v : values) {
            v = 0;
            Tweens::To(&v, 1.0f, 1.0f).SetEase(Ease::OutQuad);
        }
        engine.Tweens().Update(0, 0);   // starts them (reads the start values)
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i) engine.Tweens().Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_step"] = benchmark::Counter(double(kTweens) * kStepsPerRun * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Log::SetEnabled(true);
}
BENCHMARK(BM_TweenStepOurs)->Unit(benchmark::kMillisecond);

// Ours through a getter and a setter (any value of any object).
void BM_TweenStepOursThroughSetter(benchmark::State& state) {
    Log::SetEnabled(false);
    Engine engine;
    std::vector<float> values(kTweens);
    for (auto _ : state) {
        state.PauseTiming();
        engine.Tweens().KillAll();
        for (float& v : values) {
            float* p = &v;
            *p = 0;
            Tweens::To<float>([p] { return *p; }, [p](const float& x) { *p = x; }, 1.0f, 1.0f).SetEase(Ease::OutQuad);
        }
        engine.Tweens().Update(0, 0);
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i) engine.Tweens().Update(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["ns_per_step"] = benchmark::Counter(double(kTweens) * kStepsPerRun * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Log::SetEnabled(true);
}
BENCHMARK(BM_TweenStepOursThroughSetter)->Unit(benchmark::kMillisecond);

void BM_TweenStepTweeny(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (auto _ : state) {
        state.PauseTiming();
        tweens.clear();
        for (int i = 0; i < kTweens; ++i)
            tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1000).via(tweeny::easing::quadraticOut));
        state.ResumeTiming();
        for (int i = 0; i < kStepsPerRun; ++i)
            for (auto& t : tweens) benchmark::DoNotOptimize(t.step(1.0f / 60));
    }
    state.counters["ns_per_step"] = benchmark::Counter(double(kTweens) * kStepsPerRun * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TweenStepTweeny)->Unit(benchmark::kMillisecond);
}  // namespace
BENCHMARK_MAIN();
