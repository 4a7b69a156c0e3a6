// TimeBombWindowBench.cpp — a time bomb in a real window, as the app runs it (run under an X
// display; bench/run starts one): the classic bomb on its detail screen, set with its time and
// not started, left alone. Reports the share of one core the app takes.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/sdl/WindowFrames.h"
#include "bench/shell/AppBoot.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "modes/timebomb/ChoseBombs.h"
#include "modes/timebomb/ScreenBombCollection.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

void BM_WindowBombSetIdle(benchmark::State& state) {
    std::unique_ptr<bench_support::Window> window;
    bench_support::AppBoot boot{"propbox-bench-timebomb-window"};
    boot.fullHdScreen = false;
    boot.beforeLoad = [&](engine::Engine& e) { window = std::make_unique<bench_support::Window>(e); };
    std::unique_ptr<engine::Engine> engine = bench_support::BootApp(boot);
    for (engine::Button* b : engine->FindObjectsOfType<engine::Button>())
        if (b->Name() == "btnNext") b->Press();   // the first launch's language screen
    window->RunFor(1);
    UIManager* ui = UIManager::Instance();
    ui->HideScreen("ScreenSelectMode");
    auto* collection = ui->ShowScreen<ScreenBombCollection>();
    window->RunFor(1);
    collection->bombList[0]->button->Press();
    window->RunFor(1);
    bench_support::MeasureWindow(state, *window, 10, 5);
    window.reset();
    engine::Devices::UseDesktop(false, true);
}
BENCHMARK(BM_WindowBombSetIdle)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
