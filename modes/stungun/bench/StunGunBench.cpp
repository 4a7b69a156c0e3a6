// Costs of a held stun gun discharge (arcs and sparks, the looping crackle drifting in level,
// the flicker overlay with the backdrop mirrored, haptic ticks, the torch strobe, the charge
// meter), headless on a 1080×1920 screen, one frame per iteration (update and software draw
// timed apart) after twenty seconds of warm-up (past the one-off work of the first seconds,
// such as the camera request's delayed call), with the heap allocations per frame:
//   StunScene/Discharge — the framework managers and the stun gun's content alone, the trigger
//                         held through the engine's event system;
//   StunScene/Idle      — the simulation screen shown, nothing held: the difference is the
//                         discharge's own cost;
//   MainScene/Discharge — the whole main scene (every mode's pages, the services) as the app
//                         runs it.
// The charge is made endless so that the discharge never stops.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/engine/core/AllocationCounter.h"
#include "bench/shell/AppBoot.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "modes/stungun/PlayerStunGun.h"
#include "modes/stungun/ScreenStunGunCollection.h"
#include "modes/stungun/StunGunContent.h"
#include "modes/stungun/StunGunInput.h"
#include "modes/stungun/StunGunItem.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kWarmFrames = 1200;

void BuildStunScene(engine::Scene&) { scenes::BuildMainSceneWith({propbox::BuildStunGunContent}); }

struct Discharging {
    std::unique_ptr<engine::Engine> engine;
    PlayerStunGun* player = nullptr;

    Discharging(bool wholeApp, bool hold) {
        engine = bench_support::BootApp(
            {"propbox-bench-stungun", "StunScene", BuildStunScene, wholeApp ? "MainScene" : "StunScene"});
        Run(1);
        UIManager* ui = UIManager::Instance();
        ui->HideScreen("ScreenLanguage");
        ui->HideScreen("ScreenSelectMode");
        auto* collection = ui->ShowScreen<ScreenStunGunCollection>();
        Run(1);
        collection->stunGunItemsList[0]->btnOnclick->Press();
        Run(2);
        player = GameManager::Instance()->playerStunGun.Get();
        player->maxPower = player->currentPower = 1e9f;
        if (hold) {
            auto* trigger = engine->FindObjectOfType<StunGunInput>();
            engine::RectTransform* rt = trigger->GetSceneObject().GetRectTransform();
            engine->GetInput().FeedPointerDown(engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center()));
        }
    }
    ~Discharging() { engine::Devices::UseDesktop(false, true); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kStep);
    }
};

void Measure(benchmark::State& state, bool wholeApp, bool hold) {
    Discharging scene(wholeApp, hold);
    bench_support::MeasureSceneFrames(state, *scene.engine, kWarmFrames);
    if (hold && !scene.player->isPress) state.SkipWithError("the discharge stopped");
}

void BM_StunScene_Discharge(benchmark::State& s) { Measure(s, false, true); }
void BM_StunScene_Idle(benchmark::State& s) { Measure(s, false, false); }
void BM_MainScene_StunDischarge(benchmark::State& s) { Measure(s, true, true); }

}  // namespace

BENCHMARK(BM_StunScene_Discharge)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_StunScene_Idle)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_MainScene_StunDischarge)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK_MAIN();
