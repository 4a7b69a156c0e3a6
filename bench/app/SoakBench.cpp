// Ten minutes of random use of the whole app, drawn every frame: the peak of the process's
// resident memory and of the renderer's picture memory.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "tests/support/Soak.h"

static void BM_Soak(benchmark::State& state) {
    for (auto _ : state) {
        const std::string folder = (std::filesystem::temp_directory_path() / "propbox-soak").string();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::EngineConfig config;
        config.seed = 20261225;
        config.dataFolder = folder;
        testing_support::SoakResult r;
        {
            engine::Engine e(config);
            r = testing_support::RunSoak(e, double(state.range(0)), 20261225);
        }
        std::filesystem::remove_all(folder);
        state.counters["frames"] = double(r.frames);
        state.counters["peak_mb"] = r.peakResidentMb;
        state.counters["texture_mb"] = double(r.peakTextureBytes) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_Soak)->Arg(600)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
