// GunWindowBench.cpp — the gun simulator in a real window, as the app runs it (run under an X
// display; bench/run starts one):
//   AutoFire/AK-47   — the AK-47 held on automatic fire, the settings as a first launch has them;
//   AutoFire/Minigun — the Minigun held on automatic fire with every effect on: sound, music,
//                      vibration, the screen effect, the torch (the camera granted) and the
//                      fog-smoke weather over the view;
//   CollectionIdle   — the collection of guns shown and left alone;
//   AutoFire/AK-47/Gpu — the first, drawn through SDL's GPU renderer (--renderer gpu) for
//                      comparison: under Xvfb that is Mesa's llvmpipe, a GPU driver on the CPU.
// Each reports the CPU time of a displayed frame (every thread) and the share of one core.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/engine/sdl/WindowFrames.h"
#include "bench/shell/AppBoot.h"
#include "core/GameManager.h"
#include "data/DataBombUser.h"
#include "data/DataManager.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "modes/gun/CamEffect.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/FireEvent.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/Player.h"
#include "modes/gun/ScreenGunCollection.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

constexpr int kAk47 = 1, kMinigun = 19;   // places in the catalogue

struct GunWindow {
    std::unique_ptr<bench_support::Window> window;
    std::unique_ptr<engine::Engine> engine;

    explicit GunWindow(bool everyEffect, engine::RendererChoice renderer = engine::RendererChoice::Automatic) {
        bench_support::AppBoot boot{"propbox-bench-gun-window"};
        boot.fullHdScreen = false;
        boot.grantCamera = everyEffect;
        boot.beforeLoad = [this, renderer](engine::Engine& e) {
            engine::SdlBackendConfig config;
            config.renderer = renderer;
            window = std::make_unique<bench_support::Window>(e, config);
        };
        engine = bench_support::BootApp(boot);
        for (engine::Button* b : engine->FindObjectsOfType<engine::Button>())
            if (b->Name() == "btnNext") b->Press();   // the first launch's language screen
        if (everyEffect) {
            DataBombUser* settings = DataManager::Instance()->GetData<DataBombUser>();
            settings->SetSound(true);
            settings->SetMusic(true);
            settings->SetVibration(true);
            settings->SetEffect(true);
            settings->SetFlash(true);
        }
        window->RunFor(1);
        UIManager* ui = UIManager::Instance();
        ui->HideScreen("ScreenSelectMode");
        ui->ShowScreen<ScreenGunCollection>();
        window->RunFor(1);
    }
    ~GunWindow() {
        window.reset();
        engine::Devices::UseDesktop(false, true);
    }

    // Opens the gun at `index` and holds its fire area down on automatic fire.
    void Fire(int index, bool fog) {
        auto* collection = UIManager::Instance()->GetScreen<ScreenGunCollection>();
        GunItem* item = collection->gunItemsList[size_t(index)].Get();
        if (item->btnAds->GetSceneObject().ActiveSelf()) {
            DataManager::Instance()->GetData<DataGunUser>()->UnLockGun(item->data);
            collection->SpawnList();
            item = collection->gunItemsList[size_t(index)].Get();
        }
        item->btnOnclick->Press();
        window->RunFor(1);
        Player* player = GameManager::Instance()->player.Get();
        player->SetReload(true);   // an endless magazine, so the fire never stops
        player->SetShootType(ShootType::Auto);
        if (fog)
            if (auto* weather = engine->FindObjectOfType<CamEffect>()) weather->OnBtnSmokeClick();
        window->RunFor(0.5);
        auto* fire = engine->FindObjectOfType<FireEvent>();
        engine::RectTransform* rt = fire->GetSceneObject().GetRectTransform();
        engine->GetInput().FeedPointerDown(engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center()));
    }
};

void BM_WindowAutoFire_Ak47(benchmark::State& state) {
    GunWindow gun(false);
    gun.Fire(kAk47, false);
    bench_support::MeasureWindow(state, *gun.window, 6, 4);
}

void BM_WindowAutoFire_Minigun(benchmark::State& state) {
    GunWindow gun(true);
    gun.Fire(kMinigun, true);
    bench_support::MeasureWindow(state, *gun.window, 6, 4);
}

void BM_WindowAutoFire_Ak47_Gpu(benchmark::State& state) {
    GunWindow gun(false, engine::RendererChoice::Gpu);
    gun.Fire(kAk47, false);
    bench_support::MeasureWindow(state, *gun.window, 6, 4);
}

void BM_WindowGunCollectionIdle(benchmark::State& state) {
    GunWindow gun(false);
    bench_support::MeasureWindow(state, *gun.window, 10, 5);
}

}  // namespace

BENCHMARK(BM_WindowAutoFire_Ak47)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowAutoFire_Minigun)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowGunCollectionIdle)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK(BM_WindowAutoFire_Ak47_Gpu)->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
