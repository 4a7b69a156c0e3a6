// MinesweeperSceneBench.cpp — the minesweeper scene as the app runs it, on a 1080×1920 screen:
// the mode list, and a Medium board (12 × 12) open and waiting for a tap; update and software
// draw timed apart, with the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/engine/core/AllocationCounter.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/Devices.h"
#include "modes/minesweeper/MinesweeperScene.h"
#include "modes/minesweeper/MinesweeperUIManager.h"
#include "scenes/Scenes.h"

namespace {

std::unique_ptr<engine::Engine> Launch() {
    engine::EngineConfig c;
    c.screenWidth = 1080;
    c.screenHeight = 1920;
    c.dataFolder = (std::filesystem::temp_directory_path() / "propbox-bench-minesweeper").string();
    std::filesystem::remove_all(c.dataFolder);
    auto engine = std::make_unique<engine::Engine>(c);
    engine::Devices::UseDesktop(false, true);
    engine::Devices::SetNetwork(std::make_unique<engine::RecordingNetwork>());   // online, no popup
    engine::Log::SetEnabled(false);
    scenes::RegisterAll(*engine);
    engine->LoadSceneNow(propbox::kMinesweeperScene);
    for (int i = 0; i < 3; ++i) engine->Frame(1.0f / 60);
    engine::Log::SetEnabled(false);
    return engine;
}

void BM_MinesweeperModeList(benchmark::State& state) {
    auto engine = Launch();
    for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60);
    bench_support::MeasureSceneFrames(state, *engine);
}
BENCHMARK(BM_MinesweeperModeList)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_MinesweeperBoard(benchmark::State& state) {
    auto engine = Launch();
    engine->Prefs().SetInt("first_section", 1);   // past the tutorial
    propbox::MinesweeperUIManager::Instance()->OnStartLevel(4);   // Medium, 12 x 12
    for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60);
    // Drawn for twelve seconds first, so that the clock has shown every digit once.
    bench_support::MeasureSceneFrames(state, *engine, 720);
}
BENCHMARK(BM_MinesweeperBoard)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
