// BottleBench.cpp — the bottle shooter's scene as the app runs it, on a 1080×1920 screen, one
// frame per iteration (update and software draw timed apart) with the heap allocations:
//   InFlight  — twenty bottles travelling and turning on four paths beside the gun's line while
//               the Minigun fires twenty shots a second past them into the wall (every shot a
//               miss, its projectile swept against every bottle); the steady frame of a level in
//               play. The measured 20 s hold no reload (the magazine lasts longer), after a
//               warm-up that has shown every round count once;
//   Breaking  — twenty bottles on one path across the gun's line, broken one after another
//               while the others travel (shards, dust, sounds, score, streak, the best score
//               written), the level built again when it is clear. Besides the means of all
//               frames, "steady" counts the frames with shards in flight that neither break a
//               bottle nor build a level (nor follow one that did), and "per_hit" what the frame
//               of a break costs (update, and heap allocations of the frame updated and drawn);
//   SweepMaths — the contact test of one frame alone: 24 projectiles against 20 bottles and 4 walls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "bench/engine/core/AllocationCounter.h"
#include "bench/engine/sdl/SceneFrames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/devices/Devices.h"
#include "engine/ui/Canvas.h"
#include "modes/bottle/BottleGunLevelAsset.h"
#include "modes/bottle/BottleScene.h"
#include "modes/bottle/GameLevelBottle.h"
#include "modes/bottle/GameLevelManager.h"
#include "modes/bottle/rules/BottleRules.h"
#include "modes/bottle/ScreenHomeGunBottle.h"
#include "modes/bottle/ScreenInGameGunBottle.h"
#include "modes/gun/GunItem.h"
#include "modes/gun/Player.h"
#include "modes/gun/Weapon.h"
#include "scenes/Scenes.h"
#include "ui/UIManager.h"

using namespace propbox;

namespace {

constexpr float kStep = 1.0f / 60;

const char* kInFlight = R"({"dataList": [{"name": "in flight", "paths": [
  {"shape": "square", "center": [-1.55, 1.2], "size": [1.5, 2.8], "speed": 1.4, "bottles": ["green", "green", "red", "green", "green"]},
  {"shape": "square", "center": [1.55, 1.2], "size": [1.5, 2.8], "speed": 1.4, "forward": true, "bottles": ["green", "red", "green", "green", "green"]},
  {"shape": "rhombus", "center": [-1.55, 1.2], "size": [1.2, 1.6], "speed": 1.0, "bottles": ["green", "green", "green", "red", "green"]},
  {"shape": "rhombus", "center": [1.55, 1.2], "size": [1.2, 1.6], "speed": 1.0, "forward": true, "bottles": ["green", "green", "green", "green", "red"]}
]}]})";

const char* kBreaking = R"({"dataList": [{"name": "breaking", "paths": [
  {"shape": "square", "center": [0, 1.2], "size": [4.2, 2.8], "speed": 1.6, "bottles":
   ["green", "green", "green", "green", "green", "green", "green", "green", "green", "green",
    "green", "green", "green", "green", "green", "green", "green", "green", "green", "green"]}
]}]})";

struct Range {
    std::unique_ptr<engine::Engine> engine;
    BottleGunLevelAsset levels;

    explicit Range(const char* levelList) {
        engine::EngineConfig c;
        c.screenWidth = 1080;
        c.screenHeight = 1920;
        c.dataFolder = (std::filesystem::temp_directory_path() / "propbox-bench-bottle").string();
        std::filesystem::remove_all(c.dataFolder);
        std::filesystem::create_directories(c.dataFolder);
        engine = std::make_unique<engine::Engine>(c);
        engine::Devices::UseDesktop(false, true);
        engine::Devices::SetNetwork(std::make_unique<engine::RecordingNetwork>());   // online, no popup
        engine::Log::SetEnabled(false);
        scenes::AppFlags flags;
        flags.noAds = true;
        scenes::RegisterAll(*engine, flags);
        engine->LoadSceneNow(kBottleScene);
        Run(3);
        const std::string path = c.dataFolder + "/levels.json";
        std::ofstream(path) << levelList;
        levels = BottleGunLevelAsset::Load(path);

        UIManager* ui = UIManager::Instance();
        auto* home = ui->GetScreen<ScreenHomeGunBottle>();
        // The Minigun, the carousel's fastest gun: along to it as a user would.
        while (home->CurrentGun() && home->CurrentGun()->gunType != GunType::MINIGUN && home->btnRight->interactable) {
            home->BtnRight();
            Run(40);
        }
        auto* game = ui->GetScreen<ScreenInGameGunBottle>();
        GameLevelManager* manager = game->Manager();
        manager->levelAsset = &levels;
        manager->maxLevel = 0;
        home->btnPlay->Press();
        Run(60);
        game->btnPlay->Press();
        Player* player = game->GetPlayer();
        player->SetReload(true);   // an endless magazine, so the fire never stops
        player->SetShootType(ShootType::Auto);
        engine::SceneObject* fire = manager->btnFire.Get();
        const engine::RectTransform& rt = *fire->GetRectTransform();
        engine->GetInput().FeedPointerDown(engine::Canvas::LocalToScreen(rt, rt.GetRect().Center()));
        Run(60);
    }
    ~Range() { engine::Devices::UseDesktop(false, true); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine->Frame(kStep);
    }
};

void BM_BottleInFlight(benchmark::State& state) {
    Range range(kInFlight);
    // The frames between two refills of the magazine, after one refill.
    Weapon* gun = GameLevelManager::Instance()->GetPlayer()->weapon.Get();
    auto toRefill = [&] {
        int frames = 0;
        for (int before = gun->bulletCout;; ++frames) {
            range.Run(1);
            if (gun->bulletCout > before) return frames;
            before = gun->bulletCout;
        }
    };
    toRefill();
    const int cycle = toRefill();
    // Warmed through a whole magazine (every count it shows drawn once), measured from just
    // after the next refill: the window holds no reload.
    bench_support::MeasureSceneFrames(state, *range.engine, cycle + 30);
    state.counters["misses"] = double(GameLevelManager::Instance()->currentScore == 0);
    state.counters["magazine_s"] = double(cycle) * kStep;
}
BENCHMARK(BM_BottleInFlight)->Unit(benchmark::kMillisecond)->Iterations(1200);

void BM_BottleBreaking(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Range range(kBreaking);
    GameLevelManager* manager = GameLevelManager::Instance();
    engine::SoftwareRenderer screen;
    // Half a minute of breaks first: every effect, sound and count the frames show has been made
    // once, and the score's texts have recycled storage of their size.
    for (int i = 0; i < 1800; ++i) {
        range.engine->Frame(kStep);
        screen.Draw(*range.engine);
    }
    double update = 0, steadyUpdate = 0, hitUpdate = 0, buildUpdate = 0;
    long long frames = 0, steadyFrames = 0, hits = 0, steadyAllocs = 0, hitAllocs = 0, builds = 0;
    int lastBreak = -1000, lastEvent = -1000;
    const int startScore = manager->currentScore;
    for (auto _ : state) {
        const int score = manager->currentScore;
        const GameLevelBottle* level = manager->gameLevelBottle.Get();
        const long long allocs = bench_support::Allocations();
        auto t0 = Clock::now();
        range.engine->Frame(kStep);
        auto t1 = Clock::now();
        screen.Draw(*range.engine);
        const long long made = bench_support::Allocations() - allocs;
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        update += ms;
        ++frames;
        const bool built = manager->gameLevelBottle.Get() != level;
        const bool broke = manager->currentScore != score;
        if (built) ++builds, buildUpdate += ms;
        if (broke) lastBreak = int(frames);
        if (broke || built) lastEvent = int(frames);
        if (broke && !built) ++hits, hitAllocs += made, hitUpdate += ms;
        // The frame after a break or a build still answers it (the break's animation starts, new
        // objects wake); after that, the shards of the last break fly for 0.7 s.
        if (frames - lastEvent >= 2 && frames - lastBreak < 42) ++steadyFrames, steadyUpdate += ms, steadyAllocs += made;
    }
    state.counters["update_ms"] = update / double(frames);
    state.counters["steady_update_ms"] = steadyFrames ? steadyUpdate / double(steadyFrames) : 0;
    state.counters["steady_allocs_per_frame"] = steadyFrames ? double(steadyAllocs) / double(steadyFrames) : 0;
    state.counters["steady_frames"] = double(steadyFrames);
    state.counters["allocs_per_hit"] = hits ? double(hitAllocs) / double(hits) : 0;
    state.counters["hit_update_ms"] = hits ? hitUpdate / double(hits) : 0;
    state.counters["build_update_ms"] = builds ? buildUpdate / double(builds) : 0;
    state.counters["levels_built"] = double(builds);
    state.counters["score_per_s"] = double(manager->currentScore - startScore) / (double(frames) * kStep);
}
BENCHMARK(BM_BottleBreaking)->Unit(benchmark::kMillisecond)->Iterations(1200);

// The segment tests of one frame without the engine: each projectile's way against each target.
void BM_BottleSweepMaths(benchmark::State& state) {
    BottleRules::Point bottles[20];
    for (int i = 0; i < 20; ++i) bottles[i] = {float(i % 5) - 2.0f, float(i / 5) * 0.8f};
    const BottleRules::Point wall[4] = {{-3, 3.9f}, {3, 3.9f}, {3, 4.9f}, {-3, 4.9f}};
    float sum = 0;
    for (auto _ : state) {
        for (int s = 0; s < 24; ++s) {
            const BottleRules::Point a{0.01f * float(s), -2.0f + 0.2f * float(s)}, b{a.x, a.y + 1.2f};
            for (const auto& c : bottles) sum += BottleRules::SegmentCircle(a, b, c, 0.36f);
            for (int w = 0; w < 4; ++w) sum += BottleRules::SegmentQuad(a, b, wall);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_BottleSweepMaths);

}  // namespace

BENCHMARK_MAIN();
