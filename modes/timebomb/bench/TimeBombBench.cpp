// Costs of the time bomb, headless, each frame updated and drawn as the app runs it (update and
// software draw timed apart), with the heap allocations per frame:
//   BombScene/Countdown — the framework managers and the time bomb's content alone, the classic
//                  bomb on its detail screen counting down from an hour: one frame per
//                  iteration, a tick every sixtieth (the display and the finger follow the time);
//   MainScene/Countdown — the same in the whole main scene (every mode's pages, the services);
//   BombScene/ExplosionFrame — only the frame of an explosion, drawn (sound, haptic, torch flash,
//                  the pooled burst of fire, sparks and smoke, the flash over the bomb), each bomb
//                  set up again and armed between iterations, the pool warm;
//   SceneMode1/Countdown — the time bomb scene's own detail screen counting down;
//   .../Idle     — each scene with the bomb on screen and not armed, for comparison (what the
//                  rest of the scene allocates shows there).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/engine/core/AllocationCounter.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "bench/shell/AppBoot.h"
#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "modes/timebomb/BombDetailScreen.h"
#include "modes/timebomb/BombSetup.h"
#include "modes/timebomb/ChoseBombs.h"
#include "modes/timebomb/ScreenBombCollection.h"
#include "modes/timebomb/ScreenBombDetail.h"
#include "modes/timebomb/SelectBombsList.h"
#include "modes/timebomb/TimeBombContent.h"
#include "modes/timebomb/TimeBombScene.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

constexpr float kStep = 1.0f / 60;

void BuildBombScene(engine::Scene&) { scenes::BuildMainSceneWith({propbox::BuildTimeBombContent}); }

enum class Where { BombScene, MainScene, Mode1 };

struct Bench {
    std::unique_ptr<engine::Engine> engine;
    TimeBomb::BombSetup* bomb = nullptr;

    explicit Bench(Where where) {
        // The engine's own window size; the camera is granted: the torch flashes with the blast.
        engine = bench_support::BootApp({"propbox-bench-timebomb", "BombScene", BuildBombScene,
                                         where == Where::BombScene ? "BombScene" : "MainScene", false, true});
        Run(30);
        if (where == Where::Mode1) {
            engine->LoadScene(kTimeBombScene);
            Run(3);
            engine::Log::SetEnabled(false);
            auto* list = engine->FindObjectOfType<TimeBomb::SelectBombsList>();
            list->cells[0]->button->Press();
            Run(2);
            bomb = engine->FindObjectOfType<BombDetailScreen>()->GetSceneObject().GetComponentInChildren<TimeBomb::BombSetup>();
        } else {
            UIManager* ui = UIManager::Instance();
            ui->HideScreen("ScreenLanguage");
            ui->HideScreen("ScreenSelectMode");
            auto* collection = ui->ShowScreen<ScreenBombCollection>();
            Run(1);
            collection->bombList[0]->button->Press();
            Run(2);
            bomb = ui->GetScreen<ScreenBombDetail>()->currentBombSetup.Get();
        }
    }
    ~Bench() { engine::Devices::UseDesktop(false, true); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kStep);
    }
    // Armed so that the next frame is the explosion's.
    void ArmToExplode() {
        bomb->OnInit();
        bomb->time = 0.001f;
        bomb->StartCountDown();
    }
};

void Countdown(benchmark::State& state, Where where, bool arm = true) {
    Bench scene(where);
    scene.bomb->time = 3600;
    if (arm) scene.bomb->StartCountDown();
    long long frames = 0, ticks = 0;
    float second = scene.bomb->currentSecond;
    // Drawn for fifty seconds first, so that the display has shown every digit once.
    bench_support::MeasureSceneFrames(state, *scene.engine, 3000, [&] {
        ++frames;
        ticks += scene.bomb->currentSecond != second;
        second = scene.bomb->currentSecond;
    });
    state.counters["ticks/s"] = double(ticks) / (double(std::max(frames, 1LL)) * kStep);
    state.counters["armed"] = scene.bomb->startedCountdown ? 1 : 0;
}

void BM_BombScene_Countdown(benchmark::State& s) { Countdown(s, Where::BombScene); }
void BM_MainScene_Countdown(benchmark::State& s) { Countdown(s, Where::MainScene); }
void BM_SceneMode1_Countdown(benchmark::State& s) { Countdown(s, Where::Mode1); }
void BM_MainScene_Idle(benchmark::State& s) { Countdown(s, Where::MainScene, false); }
void BM_BombScene_Idle(benchmark::State& s) { Countdown(s, Where::BombScene, false); }
void BM_SceneMode1_Idle(benchmark::State& s) { Countdown(s, Where::Mode1, false); }

void BM_BombScene_ExplosionFrame(benchmark::State& state) {
    Bench scene(Where::BombScene);
    engine::SoftwareRenderer screen;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.engine->Frame(kStep);
            screen.Draw(*scene.engine);
        }
    };
    // Warm: enough bursts in the pool for this pace, the tweens' and the sounds' pools grown,
    // every picture of the burst drawn once.
    for (int i = 0; i < 4; ++i) {
        scene.ArmToExplode();
        run(150);
    }
    long long made = 0, explosions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run(150);   // the burst before dies away; the glass never comes (the bomb is set up again)
        scene.ArmToExplode();
        long long before = bench_support::Allocations();
        state.ResumeTiming();
        scene.engine->Frame(kStep);
        screen.Draw(*scene.engine);
        state.PauseTiming();
        made += bench_support::Allocations() - before;
        explosions += scene.bomb->exploded;
        state.ResumeTiming();
    }
    state.counters["allocs/explosion"] = double(made) / double(state.iterations());
    state.counters["exploded"] = double(explosions) / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_BombScene_Countdown)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_MainScene_Countdown)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_SceneMode1_Countdown)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_BombScene_Idle)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_MainScene_Idle)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_SceneMode1_Idle)->Unit(benchmark::kMicrosecond)->Iterations(6000);
BENCHMARK(BM_BombScene_ExplosionFrame)->Unit(benchmark::kMicrosecond)->Iterations(40);
BENCHMARK_MAIN();
