// SaberWindowBench.cpp — the light saber in a real window, as the app runs it (run under an X
// display; bench/run starts one): a staff saber lit and held, swung by one desktop shake after
// another. Reports the CPU time of a displayed frame (every thread) and the share of one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/sdl/WindowFrames.h"
#include "bench/shell/AppBoot.h"
#include "data/DataManager.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/SaberContent.h"
#include "modes/saber/SaberFire.h"
#include "modes/saber/ScreenLightSaberCollection.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

constexpr int kTwinstar = 3;   // a staff: two full blades

void BM_WindowSaberSwinging(benchmark::State& state) {
    std::unique_ptr<bench_support::Window> window;
    bench_support::AppBoot boot{"propbox-bench-saber-window"};
    boot.fullHdScreen = false;
    boot.grantCamera = true;   // the torch lights with the blade
    boot.beforeLoad = [&](engine::Engine& e) { window = std::make_unique<bench_support::Window>(e); };
    std::unique_ptr<engine::Engine> engine = bench_support::BootApp(boot);
    for (engine::Button* b : engine->FindObjectsOfType<engine::Button>())
        if (b->Name() == "btnNext") b->Press();   // the first launch's language screen
    window->RunFor(1);
    UIManager* ui = UIManager::Instance();
    ui->HideScreen("ScreenSelectMode");
    DataManager::Instance()->GetData<DataSaberUser>()->UnlockSaber(SaberCatalogue().datas[kTwinstar].idItem);
    auto* catalogue = ui->ShowScreen<ScreenLightSaberCollection>();
    window->RunFor(1);
    catalogue->itemLightSabers[kTwinstar]->btnOnClick->Press();
    window->RunFor(1);
    ui->GetScreen<ScreenSaberSimulation>()->energyTime = 1e9f;   // the meter never runs out
    auto* fire = engine->FindObjectOfType<SaberFire>();
    engine::RectTransform* rt = fire->GetSceneObject().GetRectTransform();
    engine->GetInput().FeedPointerDown(engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center()));
    // The desktop's shake (the S key held): one made-up shake after another.
    auto shake = [&] {
        engine::SdlInput& input = window->backend.GetInput();
        if (!input.Shaking()) input.StartShake(1);
    };
    bench_support::MeasureWindow(state, *window, 6, 4, shake);
    window.reset();
    engine::Devices::UseDesktop(false, true);
}
BENCHMARK(BM_WindowSaberSwinging)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
