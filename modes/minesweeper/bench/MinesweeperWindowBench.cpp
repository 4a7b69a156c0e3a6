// MinesweeperWindowBench.cpp — a minesweeper board in a real window, as the app runs it (run
// under an X display; bench/run starts one): the largest board open, waiting for its first tap
// and left alone. Reports the share of one core the app takes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/sdl/WindowFrames.h"
#include "bench/shell/AppBoot.h"
#include "engine/devices/Devices.h"
#include "modes/minesweeper/MinesweeperScene.h"
#include "modes/minesweeper/MinesweeperUIManager.h"

namespace {

constexpr int kLegendary = 8;   // 24 × 24, the largest board

void BM_WindowMinesweeperBoardIdle(benchmark::State& state) {
    std::unique_ptr<bench_support::Window> window;
    bench_support::AppBoot boot{"propbox-bench-minesweeper-window"};
    boot.fullHdScreen = false;
    boot.firstScene = propbox::kMinesweeperScene;
    boot.beforeLoad = [&](engine::Engine& e) {
        e.Prefs().SetInt("first_section", 1);   // past the tutorial
        window = std::make_unique<bench_support::Window>(e);
    };
    std::unique_ptr<engine::Engine> engine = bench_support::BootApp(boot);
    window->RunFor(1);
    propbox::MinesweeperUIManager::Instance()->OnStartLevel(kLegendary);
    bench_support::MeasureWindow(state, *window, 10, 5);
    window.reset();
    engine::Devices::UseDesktop(false, true);
}
BENCHMARK(BM_WindowMinesweeperBoardIdle)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
