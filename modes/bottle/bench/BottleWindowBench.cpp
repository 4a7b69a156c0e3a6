// BottleWindowBench.cpp — the bottle shooter in a real window, as the app runs it (run under an
// X display; bench/run starts one): twenty bottles travelling and turning on four paths while
// the Minigun holds automatic fire past them (the steady frame of a level in play). Reports the
// CPU time of a displayed frame (every thread) and the share of one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/engine/sdl/WindowFrames.h"
#include "bench/shell/AppBoot.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Canvas.h"
#include "modes/bottle/BottleGunLevelAsset.h"
#include "modes/bottle/BottleScene.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/bottle/ScreenHomeGunBottle.h"
#include "modes/bottle/ScreenInGameGunBottle.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/Player.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

const char* kInFlight = R"({"dataList": [{"name": "in flight", "paths": [
  {"shape": "square", "center": [-1.55, 1.2], "size": [1.5, 2.8], "speed": 1.4, "bottles": ["green", "green", "red", "green", "green"]},
  {"shape": "square", "center": [1.55, 1.2], "size": [1.5, 2.8], "speed": 1.4, "forward": true, "bottles": ["green", "red", "green", "green", "green"]},
  {"shape": "rhombus", "center": [-1.55, 1.2], "size": [1.2, 1.6], "speed": 1.0, "bottles": ["green", "green", "green", "red", "green"]},
  {"shape": "rhombus", "center": [1.55, 1.2], "size": [1.2, 1.6], "speed": 1.0, "forward": true, "bottles": ["green", "green", "green", "green", "red"]}
]}]})";

void BM_WindowBottlesFlying(benchmark::State& state) {
    std::unique_ptr<bench_support::Window> window;
    bench_support::AppBoot boot{"propbox-bench-bottle-window"};
    boot.fullHdScreen = false;
    boot.firstScene = kBottleScene;
    boot.beforeLoad = [&](engine::Engine& e) { window = std::make_unique<bench_support::Window>(e); };
    std::unique_ptr<engine::Engine> engine = bench_support::BootApp(boot);
    const std::string path = engine->DataFolder() + "/levels.json";
    std::ofstream(path) << kInFlight;
    BottleGunLevelAsset levels = BottleGunLevelAsset::Load(path);

    UIManager* ui = UIManager::Instance();
    auto* home = ui->GetScreen<ScreenHomeGunBottle>();
    // The Minigun, the carousel's fastest gun: along to it as a user would.
    while (home->CurrentGun() && home->CurrentGun()->gunType != GunType::MINIGUN && home->btnRight->interactable) {
        home->BtnRight();
        window->RunFor(0.4);
    }
    auto* game = ui->GetScreen<ScreenInGameGunBottle>();
    GameLevelManager* manager = game->Manager();
    manager->levelAsset = &levels;
    manager->maxLevel = 0;
    home->btnPlay->Press();
    window->RunFor(1);
    game->btnPlay->Press();
    Player* player = game->GetPlayer();
    player->SetReload(true);   // an endless magazine, so the fire never stops
    player->SetShootType(ShootType::Auto);
    engine::SceneObject* fire = manager->btnFire.Get();
    const engine::RectTransform& rt = *fire->GetRectTransform();
    engine->GetInput().FeedPointerDown(engine::Canvas::LocalToScreen(rt, rt.GetRect().Center()));
    bench_support::MeasureWindow(state, *window, 6, 4);
    window.reset();
    engine::Devices::UseDesktop(false, true);
}
BENCHMARK(BM_WindowBottlesFlying)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
