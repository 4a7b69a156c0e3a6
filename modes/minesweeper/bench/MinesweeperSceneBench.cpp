// MinesweeperSceneBench.cpp — the minesweeper scene as the app runs it, on a 1080×1920 screen:
// the mode list, and the largest board (Legendary, 24 × 24) in play: a tap on a covered safe
// cell every quarter second (areas open, numbers show, the clock runs), a fresh board when one
// is cleared; update and software draw timed apart, with the heap allocations per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/engine/core/AllocationCounter.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/Devices.h"
#include "engine/world/Camera.h"
#include "modes/minesweeper/GridController.h"
#include "modes/minesweeper/MineGameManager.h"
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

constexpr int kLegendary = 8;   // 24 × 24, the largest board

// A tap, every fifteenth frame, on the first covered cell without a mine in board order.
struct Player {
    engine::Engine& engine;
    int frame = 0;
    bool down = false;
    engine::Vector2 at;
    long long taps = 0, boards = 0;

    void BeforeFrame() {
        engine::Input& in = engine.GetInput();
        if (down) {
            in.FeedPointerUp(at);
            down = false;
        }
        if (++frame % 15 != 0) return;
        propbox::MineGameManager* gm = propbox::MineGameManager::Instance();
        const propbox::GridController* grid = gm ? gm->gridController.Get() : nullptr;
        engine::Camera* camera = engine::Camera::Main();
        if (!grid || !camera || grid->IsEndPending()) return;
        if (gm->gameOver) {   // cleared: the next board, as a player would start it
            propbox::MinesweeperUIManager::Instance()->OnStartLevel(kLegendary);
            ++boards;
            return;
        }
        for (int y = 0; y < grid->grid.Height(); ++y)
            for (int x = 0; x < grid->grid.Width(); ++x) {
                const propbox::Cell& c = grid->GetCell(x, y);
                if (c.revealed || c.flagged || c.type == propbox::Cell::Type::Mine) continue;
                const engine::Vector3 s = camera->WorldToScreenPoint(grid->CellCenter({x, y, 0}));
                at = {s.x, s.y};
                in.FeedPointerDown(at);
                down = true;
                ++taps;
                return;
            }
    }
};

void BM_MinesweeperBoard(benchmark::State& state) {
    auto engine = Launch();
    engine->Prefs().SetInt("first_section", 1);   // past the tutorial
    propbox::MinesweeperUIManager::Instance()->OnStartLevel(kLegendary);
    for (int i = 0; i < 120; ++i) engine->Frame(1.0f / 60);
    Player player{*engine};
    // Played for half a minute first, so that every number, digit and effect has shown once and
    // the pool of effects has grown to the largest flood.
    bench_support::MeasureSceneFrames(state, *engine, 1800, [&] { player.BeforeFrame(); });
    state.counters["taps"] = double(player.taps);
    state.counters["boards"] = double(player.boards);
}
BENCHMARK(BM_MinesweeperBoard)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
