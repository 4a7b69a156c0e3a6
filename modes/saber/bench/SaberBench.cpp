// Costs of the light saber, headless on a 1080×1920 screen, one frame per iteration (update and
// software draw timed apart) after ten seconds of warm-up, with the heap allocations per frame:
//   SaberScene/Swinging — the framework managers and the saber content alone, the double-bladed
//                  saber lit (the press area's receiver held) and the phone shaken without a
//                  pause, so that a swing (sound, vibration, tilt, trail, rising hum) starts every
//                  quarter second;
//   SaberScene/Lit      — the same saber lit and held still;
//   MainScene/Swinging  — the whole main scene (every mode's pages, the services) as the app runs
//                  it, the touch held through the engine's event system;
// and the start-up cost of the sounds: the whole sound folder as the app renders it (all cores,
// then one), and the saber sets alone on one thread.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "audio/SoundRecipeBlocks.h"
#include "bench/engine/core/AllocationCounter.h"
#include "bench/shell/AppBoot.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "core/GameManager.h"
#include "data/AssetFiles.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/core/Engine.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "modes/saber/BaseSaber.h"
#include "modes/saber/DataSaberUser.h"
#include "modes/saber/SaberContent.h"
#include "modes/saber/SaberFire.h"
#include "modes/saber/SaberSwing.h"
#include "modes/saber/ScreenLightSaberCollection.h"
#include "modes/saber/ScreenSaberSimulation.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kTwinstar = 3;   // a staff: two full blades

void BuildSaberScene(engine::Scene&) { scenes::BuildMainSceneWith({propbox::BuildSaberContent}); }

struct Holding {
    std::unique_ptr<engine::Engine> engine;
    BaseSaber* saber = nullptr;
    bool shaking;
    long long frame = 0;

    Holding(bool wholeApp, bool shake) : shaking(shake) {
        // The camera is granted: the torch lights with the blade.
        engine = bench_support::BootApp(
            {"propbox-bench-saber", "SaberScene", BuildSaberScene, wholeApp ? "MainScene" : "SaberScene", true, true});
        Run(1);
        UIManager* ui = UIManager::Instance();
        ui->HideScreen("ScreenLanguage");
        ui->HideScreen("ScreenSelectMode");
        DataManager::Instance()->GetData<DataSaberUser>()->UnlockSaber(SaberCatalogue().datas[kTwinstar].idItem);
        auto* catalogue = ui->ShowScreen<ScreenLightSaberCollection>();
        Run(1);
        catalogue->itemLightSabers[kTwinstar]->btnOnClick->Press();
        Run(2);
        auto* screen = ui->GetScreen<ScreenSaberSimulation>();
        screen->energyTime = 1e9f;   // the meter never runs out
        saber = GameManager::Instance()->saber.Get();
        auto* fire = engine->FindObjectOfType<SaberFire>();
        if (wholeApp) {
            engine::RectTransform* rt = fire->GetSceneObject().GetRectTransform();
            engine->GetInput().FeedPointerDown(engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center()));
        } else {
            engine::PointerEventData press;
            fire->OnPointerDown(press);
        }
        Run(600);
    }
    ~Holding() { engine::Devices::UseDesktop(false, true); }
    // A shake that swings back and forth, swapping side every three frames.
    void Shake() {
        if (shaking) engine->GetInput().FeedAcceleration({(frame / 3) % 2 ? -3.0f : 3.0f, -1, 0});
        ++frame;
    }
    void Step() {
        Shake();
        engine->Frame(kStep);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
};

void Measure(benchmark::State& state, bool wholeApp, bool shake) {
    Holding scene(wholeApp, shake);
    long long frames = 0, swinging = 0;
    bench_support::MeasureSceneFrames(state, *scene.engine, 240, [&] {
        scene.Shake();
        ++frames;
        swinging += scene.saber && scene.saber->swing && scene.saber->swing->Swinging();
    });
    state.counters["lit"] = scene.saber && scene.saber->IsOn ? 1 : 0;
    state.counters["swinging"] = double(swinging) / double(std::max(frames, 1LL));
}

void BM_SaberScene_Swinging(benchmark::State& s) { Measure(s, false, true); }
void BM_SaberScene_Lit(benchmark::State& s) { Measure(s, false, false); }
void BM_MainScene_Swinging(benchmark::State& s) { Measure(s, true, true); }

// The whole sound folder as the app loads it at start-up: all cores (0), then one thread (1).
void BM_SoundFolder(benchmark::State& state) {
    propbox::sounds::RegisterSoundBlocks();
    const int threads = int(state.range(0));
    size_t clips = 0;
    for (auto _ : state) {
        engine::SoundSet set = engine::LoadSoundFolder(AssetFiles::Path("sounds"), threads);
        clips = set.clips.size();
        benchmark::DoNotOptimize(set);
    }
    state.counters["clips"] = double(clips);
}

// The saber sets alone (every saber's hum, switch-on, switch-off and swing), on one thread.
void BM_SaberSounds(benchmark::State& state) {
    std::vector<engine::synth::Recipe> recipes;
    for (const char* file : {"saber.json", "saber_unstable.json"}) {
        std::ifstream in(AssetFiles::Path(std::string("sounds/") + file));
        std::ostringstream text;
        text << in.rdbuf();
        engine::synth::ParsedSounds parsed = engine::synth::ParseSoundFile(text.str(), file);
        for (auto& r : parsed.recipes) recipes.push_back(std::move(r));
    }
    for (auto _ : state)
        for (const auto& r : recipes) benchmark::DoNotOptimize(engine::synth::Synth::Render(r));
    state.counters["clips"] = double(recipes.size());
}

}  // namespace

BENCHMARK(BM_SaberScene_Swinging)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_SaberScene_Lit)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_MainScene_Swinging)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_SoundFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaberSounds)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
