// Costs of held automatic fire with the catalogue's fastest gun (a shot every 0.05 s: sound,
// haptic, torch pulse, recoil, muzzle flash, projectile, smoke, screen flash, magazine display),
// headless on a 1080×1920 screen, one frame per iteration (update and software draw timed
// apart) after ten seconds of warm-up, with the heap allocations per frame:
//   GunScene     — the framework managers and the gun simulator's content alone; the held
//                  touch goes straight to the fire area's receiver, so only the gun's own work
//                  and the engine's frame are measured;
//   GunScene/TouchRouted — the same with the touch held through the engine's event system;
//   MainScene    — the whole main scene (every mode's pages, the services) as the app runs it;
//   Idle         — the gun screen shown, nothing held, for comparison;
//   GunList      — the gun collection page, as it waits for a choice;
//   GunListScroll — the collection's 97 cells scrolled from top to bottom and back over eight
//                  seconds: the first pass (pictures drawn as they come into view) and warm
//                  passes, with the slowest frame;
//   GunHomeScroll — the older gun list scrolled the same way, its cells recycled as rows pass;
//   TapToShotSound — a tap on the fire area to the first mixed sample of the shot, through the
//                  SDL device (dummy driver, real cadence), frames run at 60 Hz on the wall clock.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include <filesystem>
#include <memory>

#include "audio/AudioManager.h"
#include "audio/CameraShake.h"
#include "audio/PoolManager.h"
#include "bench/engine/core/AllocationCounter.h"
#include "bench/shell/AppBoot.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "core/GameAssets.h"
#include "core/GameManager.h"
#include "core/Master.h"
#include "core/ModeModule.h"
#include "data/DataBombUser.h"
#include "data/DataCurrency.h"
#include "data/DataLevel.h"
#include "engine/core/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SoftwareRenderer.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/Camera.h"
#include "modes/gun/DataGunUser.h"
#include "modes/gun/FireEvent.h"
#include "modes/gun/GunContent.h"
#include "modes/gun/Player.h"
#include "modes/gun/ScreenGunCollection.h"
#include "modes/gun/Weapon.h"
#include "scenes/MainScene.h"
#include "scenes/Scenes.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kMinigun = 19;   // the catalogue's fastest gun

// The main scene's managers, canvas and camera with the gun simulator's content only.
void BuildGunScene(engine::Scene&) { scenes::BuildMainSceneWith({propbox::BuildGunContent}); }

enum class Hold { None, Receiver, Touch };

struct Firing {
    std::unique_ptr<engine::Engine> engine;
    Player* player = nullptr;

    Firing(bool wholeApp, Hold hold, bool list = false) {
        engine = bench_support::BootApp(
            {"propbox-bench-gun", "GunScene", BuildGunScene, wholeApp ? "MainScene" : "GunScene"});
        Run(1);
        UIManager* ui = UIManager::Instance();
        ui->HideScreen("ScreenLanguage");
        ui->HideScreen("ScreenSelectMode");
        auto* collection = ui->ShowScreen<ScreenGunCollection>();
        Run(1);
        if (list) {
            Run(600);
            return;
        }
        GunItem* item = collection->gunItemsList[kMinigun].Get();
        if (item->btnAds->GetSceneObject().ActiveSelf()) {
            DataManager::Instance()->GetData<DataGunUser>()->UnLockGun(GunType::MINIGUN);
            collection->SpawnList();
        }
        item->btnOnclick->Press();
        Run(2);
        player = GameManager::Instance()->player.Get();
        player->SetReload(true);   // an endless magazine, so the fire never stops
        player->SetShootType(ShootType::Auto);
        auto* fire = engine->FindObjectOfType<FireEvent>();
        engine::PointerEventData press;
        if (hold == Hold::Receiver) {
            fire->OnPointerDown(press);
        } else if (hold == Hold::Touch) {
            engine::RectTransform* rt = fire->GetSceneObject().GetRectTransform();
            engine->GetInput().FeedPointerDown(engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center()));
        }
        Run(600);
    }
    ~Firing() { engine::Devices::UseDesktop(false, true); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kStep);
    }
};

void Measure(benchmark::State& state, bool wholeApp, Hold hold) {
    Firing scene(wholeApp, hold);
    long long frames = 0, shots = 0;
    Weapon* weapon = scene.player->weapon.Get();
    const int full = weapon ? weapon->data.gunConfig.maxBullet : 0;
    int before = weapon ? weapon->bulletCout : 0;
    // Warm for a whole magazine and more, so that every count it shows has been drawn once.
    const float interval = weapon ? std::max(weapon->data.gunConfig.fireRate, kStep) : kStep;
    const int warm = std::max(600, int(float(full) * interval / kStep * 1.1f) + 120);
    bench_support::MeasureSceneFrames(state, *scene.engine, warm, [&] {
        ++frames;
        // The magazine refills itself when it runs dry, so count the rounds through refills.
        int now = weapon ? weapon->bulletCout : 0;
        shots += now <= before ? before - now : before + full - now;
        before = now;
    });
    state.counters["shots/s"] = double(shots) / (double(std::max(frames, 1LL)) * kStep);
}

void BM_GunList(benchmark::State& s) {
    Firing scene(false, Hold::None, true);
    bench_support::MeasureSceneFrames(s, *scene.engine);
}

// Frames of a list moved through its whole length and back in kPass frames, one an iteration,
// after `warmFrames` of the same; update and draw timed apart, the slowest frame kept. The list
// is first drawn standing for a moment, as it was shown.
constexpr int kPass = 480;
void MeasureScroll(benchmark::State& state, engine::Engine& e, engine::ScrollRect& view, int warmFrames) {
    using Clock = std::chrono::steady_clock;
    engine::SoftwareRenderer screen;
    for (int i = 0; i < 30; ++i) {
        e.Frame(kStep);
        screen.Draw(e);
    }
    long long frame = 0;
    auto move = [&] {
        const float t = float(frame % kPass) / float(kPass);
        view.SetVerticalNormalizedPosition(t < 0.5f ? 1 - 2 * t : 2 * t - 1);   // 1 is the top
        ++frame;
    };
    for (int i = 0; i < warmFrames; ++i) {
        move();
        e.Frame(kStep);
        screen.Draw(e);
    }
    double update = 0, draw = 0, worst = 0;
    long long frames = 0, made = 0;
    for (auto _ : state) {
        const long long allocations = bench_support::Allocations();
        auto t0 = Clock::now();
        move();
        e.Frame(kStep);
        auto t1 = Clock::now();
        screen.Draw(e);
        auto t2 = Clock::now();
        const double u = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double d = std::chrono::duration<double, std::milli>(t2 - t1).count();
        update += u, draw += d, worst = std::max(worst, u + d);
        made += bench_support::Allocations() - allocations;
        ++frames;
    }
    if (frames == 0) return;
    state.counters["update_ms"] = update / double(frames);
    state.counters["draw_ms"] = draw / double(frames);
    state.counters["frame_ms"] = (update + draw) / double(frames);
    state.counters["worst_frame_ms"] = worst;
    state.counters["allocs_per_frame"] = double(made) / double(frames);
}

engine::ScrollRect* ListView(engine::Engine& e, const char* page) {
    for (engine::ScrollRect* v : e.FindObjectsOfType<engine::ScrollRect>())
        if (const engine::Transform* parent = v->GetTransform().Parent(); parent && parent->GetSceneObject().Name() == page)
            return v;
    return nullptr;
}

void BM_GunListScroll(benchmark::State& s) {
    Firing scene(false, Hold::None, true);
    engine::ScrollRect* view = ListView(*scene.engine, "ScreenGunCollection");
    if (!view) return s.SkipWithError("no gun collection");
    MeasureScroll(s, *scene.engine, *view, s.range(0) ? kPass : 0);
}

void BM_GunHomeScroll(benchmark::State& s) {
    Firing scene(false, Hold::None, true);
    UIManager* ui = UIManager::Instance();
    ui->HideScreen("ScreenGunCollection");
    ui->ShowScreen("ScreenHome");
    scene.Run(60);
    engine::ScrollRect* view = ListView(*scene.engine, "ScreenHome");
    if (!view) return s.SkipWithError("no gun home");
    MeasureScroll(s, *scene.engine, *view, kPass);
}
void BM_GunScene_AutoFire(benchmark::State& s) { Measure(s, false, Hold::Receiver); }
void BM_GunScene_AutoFire_TouchRouted(benchmark::State& s) { Measure(s, false, Hold::Touch); }
void BM_MainScene_AutoFire(benchmark::State& s) { Measure(s, true, Hold::Touch); }
void BM_GunScene_Idle(benchmark::State& s) { Measure(s, false, Hold::None); }

// The AK-47 of a fresh launch, in the whole main scene, on automatic fire: a one-second burst,
// a second's pause, then three seconds of fire, each frame updated and drawn, counted from its
// first shot: whatever its pools, pictures, texts and sounds need was made when the scene and
// the gun's screen were.
constexpr int kAk47 = 1;
void BM_MainScene_FirstBursts(benchmark::State& state) {
    auto engine = bench_support::BootApp({"propbox-bench-gun-first", "", nullptr, "MainScene"});
    engine::SoftwareRenderer screen;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine->Frame(kStep);
            screen.Draw(*engine);
        }
    };
    run(1);
    UIManager* ui = UIManager::Instance();
    ui->HideScreen("ScreenLanguage");
    ui->HideScreen("ScreenSelectMode");
    auto* collection = ui->ShowScreen<ScreenGunCollection>();
    run(60);
    collection->gunItemsList[kAk47]->btnOnclick->Press();
    run(60);
    Player* player = GameManager::Instance()->player.Get();
    player->SetShootType(ShootType::Auto);
    auto* fire = engine->FindObjectOfType<FireEvent>();
    engine::RectTransform* rt = fire->GetSceneObject().GetRectTransform();
    const engine::Vector2 at = engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center());
    engine->GetInput().FeedPointerDown(at);
    run(60);
    engine->GetInput().FeedPointerUp(at);
    run(60);
    engine->GetInput().FeedPointerDown(at);
    long long made = 0, frames = 0;
    for (auto _ : state) {
        const long long before = bench_support::Allocations();
        engine->Frame(kStep);
        screen.Draw(*engine);
        made += bench_support::Allocations() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(made) / double(std::max(frames, 1LL));
    Weapon* weapon = player->weapon.Get();
    state.counters["rounds_left"] = weapon ? double(weapon->bulletCout) : 0;
    engine::Devices::UseDesktop(false, true);
}

std::atomic<long long> g_callbacks{0}, g_soundedCallback{-1}, g_soundedAt{-1};

void PostMix(void*, Uint8* stream, int bytes) {
    long long n = g_callbacks.fetch_add(1) + 1;
    if (g_soundedAt.load() >= 0) return;
    const float* samples = reinterpret_cast<const float*>(stream);
    for (int i = 0; i < bytes / 4; ++i)
        if (samples[i] != 0.0f) {
            g_soundedCallback = n;
            g_soundedAt = std::chrono::steady_clock::now().time_since_epoch().count();
            return;
        }
}

// The app's own shot: the Minigun on auto, music off so that the first sound is the shot's.
void BM_TapToShotSound(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Firing scene(false, Hold::None);
    auto device = std::make_unique<engine::SdlAudioDevice>();
    if (!device->Open(engine::AudioSystem::GetMixer())) {
        state.SkipWithError("no audio device");
        return;
    }
    const int buffer = device->BufferFrames();
    engine::AudioSystem::SetDevice(std::move(device));
    AudioManager::Instance()->SetMusic(false);
    Mix_SetPostMix(&PostMix, nullptr);
    auto* fire = scene.engine->FindObjectOfType<FireEvent>();
    engine::RectTransform* rt = fire->GetSceneObject().GetRectTransform();
    const engine::Vector2 at = engine::Canvas::LocalToScreen(*rt, rt->GetRect().Center());
    scene.Run(30);
    std::mt19937 random(11);
    const auto frame = std::chrono::microseconds(16667);
    double totalMs = 0, worstMs = 0, totalAfter = 0;
    long long taps = 0, late = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        std::this_thread::sleep_until(start + std::chrono::microseconds(random() % 16667));
        g_soundedAt = -1;
        auto tapped = Clock::now();
        scene.engine->GetInput().FeedPointerDown(at);
        std::this_thread::sleep_until(start + frame);   // the event waits for the next frame
        scene.engine->Frame(kStep);
        long long frameEnd = g_callbacks.load();
        scene.engine->GetInput().FeedPointerUp(at);
        while (g_soundedAt.load() < 0 && Clock::now() - tapped < std::chrono::milliseconds(500)) {
            std::this_thread::sleep_until(Clock::now() + std::chrono::microseconds(500));
        }
        if (g_soundedAt.load() < 0) {
            state.SkipWithError("the shot never reached the device");
            break;
        }
        double ms = std::chrono::duration<double, std::milli>(Clock::duration(g_soundedAt.load()) -
                                                              tapped.time_since_epoch()).count();
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
        long long after = g_soundedCallback.load() - frameEnd;
        totalAfter += double(after);
        late += after > 1;
        ++taps;
        // Let the shot ring out (frames keep running, as the app's would).
        for (auto end = Clock::now() + std::chrono::milliseconds(900); Clock::now() < end;) {
            scene.engine->Frame(kStep);
            std::this_thread::sleep_for(frame);
        }
    }
    Mix_SetPostMix(nullptr, nullptr);
    engine::AudioSystem::SetDevice(nullptr);
    if (taps > 0) {
        state.counters["buffer_frames"] = buffer;
        state.counters["mean_ms"] = totalMs / double(taps);
        state.counters["mean_audio_frames"] = totalMs / double(taps) * engine::kAudioSampleRate / 1000.0;
        state.counters["worst_ms"] = worstMs;
        state.counters["callbacks_after_frame"] = totalAfter / double(taps);
        state.counters["late_taps"] = double(late);
    }
}

}  // namespace

BENCHMARK(BM_GunScene_AutoFire)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_GunScene_AutoFire_TouchRouted)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_MainScene_AutoFire)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_GunScene_Idle)->Unit(benchmark::kMillisecond)->Iterations(1200);
BENCHMARK(BM_MainScene_FirstBursts)->Unit(benchmark::kMillisecond)->Iterations(180);
BENCHMARK(BM_GunList)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_GunListScroll)->ArgName("warm")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(kPass);
BENCHMARK(BM_GunHomeScroll)->Unit(benchmark::kMillisecond)->Iterations(2 * kPass);
BENCHMARK(BM_TapToShotSound)->Unit(benchmark::kMillisecond)->Iterations(12)->UseRealTime();
BENCHMARK_MAIN();
