// ShellBench.cpp — the main menu as the app shows it after the first launch's consent and
// language screens, on a 1080×1920 screen: update and software draw timed apart, with the heap
// allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/engine/core/AllocationCounter.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/Devices.h"
#include "scenes/Scenes.h"

namespace {

void BM_MainMenu(benchmark::State& state) {
    engine::EngineConfig c;
    c.screenWidth = 1080;
    c.screenHeight = 1920;
    c.dataFolder = (std::filesystem::temp_directory_path() / "propbox-bench-shell").string();
    std::filesystem::remove_all(c.dataFolder);
    engine::Engine engine(c);
    engine::Devices::UseDesktop(false, true);
    engine::Devices::SetNetwork(std::make_unique<engine::RecordingNetwork>());   // online, no popup
    engine::Log::SetEnabled(false);
    scenes::AppFlags flags;
    flags.noAds = true;
    scenes::RegisterAll(engine, flags);
    engine.LoadSceneNow("MainScene");
    engine::ScriptError error;
    auto script = engine::ParseScript("frames 3\ntap-if ConsentDialog/btnAccept\ntap-if ScreenLanguage/btnNext\n"
                                      "wait 2\n", error);
    engine::ScriptHost host;
    host.step = [&] { engine.Frame(1.0f / 60); };
    engine::ScriptRunner runner(engine, host);
    if (!script || runner.Run(*script) != 0 || runner.Resolve("ScreenSelectMode/btnSettings").empty()) {
        state.SkipWithError("the main menu did not show");
        return;
    }
    engine::Log::SetEnabled(false);   // the boot routine switches console output back on
    bench_support::MeasureSceneFrames(state, engine);
    engine::Devices::UseDesktop(false, true);
}
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
