// Ten minutes of random use of the whole app, drawn every frame, for each of several seeds: the
// peak of the process's resident memory and of the renderer's picture memory, and whether the
// run logged a fault of ours.
#include <benchmark/benchmark.h>

#include "tests/support/Soak.h"

static void BM_Soak(benchmark::State& state) {
    for (auto _ : state) {
        testing_support::SoakPlan plan;
        plan.seconds = double(state.range(0));
        plan.seed = uint64_t(state.range(1));
        const testing_support::SoakResult r = testing_support::RunSoak(plan);
        for (const std::string& line : r.wiringErrors) std::fprintf(stderr, "soak seed %llu: %s\n",
                                                                    (unsigned long long)plan.seed, line.c_str());
        state.counters["frames"] = double(r.frames);
        state.counters["peak_mb"] = r.peakResidentMb;
        state.counters["texture_mb"] = double(r.peakTextureBytes) / (1024.0 * 1024.0);
        state.counters["ad_taps"] = r.adControlTaps;
        state.counters["faults"] = double(r.wiringErrors.size());
    }
}
// The first seed is the one the peak figure follows (the resident peak is the process's, so a
// later run shows the larger of its own and the earlier ones'); every run counts the error
// lines of ours. A seed that once failed stays: 100 freed its page under an ad continuation,
// 111 and 20261225 ran a page's ad continuation in another scene.
BENCHMARK(BM_Soak)
    ->ArgNames({"", "seed"})
    ->Args({600, 20261225})
    ->Args({600, 100})
    ->Args({600, 102})
    ->Args({600, 111})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
