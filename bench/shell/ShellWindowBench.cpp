// ShellWindowBench.cpp — the main menu in a real window, left alone: the share of one core the
// app takes while the menu's buttons shine now and then (run under an X display).
#include <benchmark/benchmark.h>

#include "bench/engine/sdl/WindowFrames.h"
#include "bench/shell/AppBoot.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"

namespace {

void BM_WindowMainMenuIdle(benchmark::State& state) {
    std::unique_ptr<bench_support::Window> window;
    bench_support::AppBoot boot{"propbox-bench-shell-window"};
    boot.fullHdScreen = false;
    boot.beforeLoad = [&](engine::Engine& e) { window = std::make_unique<bench_support::Window>(e); };
    std::unique_ptr<engine::Engine> engine = bench_support::BootApp(boot);
    for (engine::Button* b : engine->FindObjectsOfType<engine::Button>())
        if (b->Name() == "btnNext") b->Press();   // the first launch's language screen
    bench_support::MeasureWindow(state, *window, 10, 5);
    window.reset();
}
BENCHMARK(BM_WindowMainMenuIdle)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
