// Frame costs of the engine core: hooks, tweens, routines, and pool traffic.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <new>

#include "bench/engine/core/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Pool.h"
#include "engine/core/Tweens.h"

using namespace engine;

namespace {
// Measures steady-state costs with the Google Benchmark library. Each engine benchmark builds its
// own Engine, fills it with 10,000 items or a warmed pool, runs the work untimed first, and then
// times only the repeated step. The pool benchmark also reads the shared allocation counter before
// and after its loop, and the last benchmark checks that counter instead of timing anything.
struct NoOp : Component {
    void Update() override {}
};
struct Host : Component {};

EngineConfig Config() {
    EngineConfig c;
    c.dataFolder = (std::filesystem::temp_directory_path() / "propbox-bench").string();
    return c;
}

void FrameOf10000Components(benchmark::State& state) {
    Engine e(Config());
    for (int i = 0; i < 10000; ++i) e.CreateObject("o").AddComponent<NoOp>();
    // An untimed first frame keeps one-time start-up work out of the measurement.
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
    state.SetLabel("target <= 0.2 ms per frame");
}
BENCHMARK(FrameOf10000Components)->Unit(benchmark::kMillisecond);

void UpdateOf10000Tweens(benchmark::State& state) {
    Engine e(Config());
    // Sized once and never resized, because every tween keeps a raw pointer into this storage.
    std::vector<float> values(10000);
    Transform& t = e.CreateObject("target").GetTransform();
    for (int i = 0; i < 10000; ++i) {
        float* v = &values[size_t(i)];
        // Endless yoyo loops keep all 10,000 tweens running however many iterations the library
        // picks; a finite tween would end and make later updates cheaper.
        Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, LoopType::Yoyo).SetTarget(t);
    }
    e.Tweens().Update(0.016f, 0.016f);
    for (auto _ : state) e.Tweens().Update(0.016f, 0.016f);
    state.SetLabel("target <= 0.5 ms per update");
}
BENCHMARK(UpdateOf10000Tweens)->Unit(benchmark::kMillisecond);

Routine Sleeper() {
    // At 1/60 s per frame, a wait of 1e6 s takes about 60 million frames, so no routine wakes
    // while being timed.
    for (;;) co_await WaitSeconds(1e6f);
}

void FrameWith10000WaitingRoutines(benchmark::State& state) {
    Engine e(Config());
    Host& h = e.CreateObject("host").AddComponent<Host>();
    for (int i = 0; i < 10000; ++i) h.StartRoutine(Sleeper());
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
}
BENCHMARK(FrameWith10000WaitingRoutines)->Unit(benchmark::kMillisecond);

void PoolSpawnDespawnWarm(benchmark::State& state) {
    Engine e(Config());
    // Static, so the prefab is registered once even though the library may call this function
    // several times. The builder therefore captures nothing and asks for the current engine, as
    // each call makes a new one.
    static const Prefab& prefab = Prefabs::Register("BenchBullet", [](SceneObject& root) {
        root.AddComponent<NoOp>();
        Engine::Current().CreateObject("Child", &root.GetTransform());
    });
    Pool& pool = e.CreateObject("Pool").AddComponent<Pool>();
    Transform& holder = e.CreateObject("Holder").GetTransform();
    std::vector<Handle<Transform>> live;
    live.reserve(64);
    for (int round = 0; round < 3; ++round) {   // warm up every free list and child list
        for (int i = 0; i < 32; ++i) live.push_back(pool.Spawn(&prefab, Vector3{1, 2, 0}, Quaternion{}, &holder));
        for (auto& h : live) pool.Despawn(*h);
        live.clear();
    }
    // Read after the warm-up; the 32 handles per round also fit the reserved 64, so push_back adds
    // no allocation of its own.
    long long before = bench_support::Allocations();
    long long ops = 0;
    for (auto _ : state) {
        for (int i = 0; i < 32; ++i) live.push_back(pool.Spawn(&prefab, Vector3{1, 2, 0}, Quaternion{}, &holder));
        for (auto& h : live) pool.Despawn(*h);
        live.clear();
        ops += 32;
    }
    // One stray allocation per iteration would show as 1/32, about 0.031.
    state.counters["allocs_per_spawn_despawn"] = double(bench_support::Allocations() - before) / double(ops);
    state.SetItemsProcessed(ops);
    state.SetLabel("target 0 allocations");
}
BENCHMARK(PoolSpawnDespawnWarm);

// The counter itself: one allocation of each kind a library may use (plain, aligned and nothrow
// new, malloc, calloc, realloc, memalign, posix_memalign, aligned_alloc) must each count once.
struct alignas(64) Wide {
    char bytes[64];
};
void AllocationCounterSeesEveryKind(benchmark::State& state) {
    long long seen = 0, kinds = 0;
    auto counted = [&](auto&& allocate) {
        const long long before = bench_support::Allocations();
        allocate();
        // Adds 1 only when the count rose by exactly one; a missed or doubled count adds 0. The
        // lambdas free their blocks inside the measured span, so counting frees would fail too.
        seen += bench_support::Allocations() - before == 1;
        ++kinds;
    };
    for (auto _ : state) {
        // DoNotOptimize stops the compiler from removing the unused new and delete pair.
        counted([] { int* p = new int(1); benchmark::DoNotOptimize(p); delete p; });
        counted([] { Wide* p = new Wide(); benchmark::DoNotOptimize(p); delete p; });
        counted([] { Wide* p = new Wide[3]; benchmark::DoNotOptimize(p); delete[] p; });
        counted([] { int* p = new (std::nothrow) int(2); benchmark::DoNotOptimize(p); delete p; });
        counted([] { void* p = malloc(24); benchmark::DoNotOptimize(p); free(p); });
        counted([] { void* p = calloc(3, 8); benchmark::DoNotOptimize(p); free(p); });
        // Allocated outside the counted call, so that only the realloc is measured.
        void* grown = malloc(8);
        counted([&] { grown = realloc(grown, 4096); benchmark::DoNotOptimize(grown); });
        free(grown);
        counted([] { void* p = memalign(64, 100); benchmark::DoNotOptimize(p); free(p); });
        counted([] { void* p = nullptr; benchmark::DoNotOptimize(posix_memalign(&p, 64, 100)); free(p); });
        counted([] { void* p = aligned_alloc(64, 128); benchmark::DoNotOptimize(p); free(p); });
    }
    // Ten kinds are tried: 1.0 means all were counted once, 0.9 that one was not.
    state.counters["kinds_counted_of_all"] = double(seen) / double(std::max(kinds, 1LL));
}
BENCHMARK(AllocationCounterSeesEveryKind)->Iterations(1);
}  // namespace

BENCHMARK_MAIN();
