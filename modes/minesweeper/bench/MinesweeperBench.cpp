// MinesweeperBench.cpp — the board rules at sizes beyond the authored modes: a new board with
// its mines, the first tap and the flood, on 100 × 100 with 1,500 mines and on a blank
// 1,000 × 1,000 board.
#include <benchmark/benchmark.h>

#include "engine/core/Random.h"
#include "modes/minesweeper/rules/MineGrid.h"

using namespace propbox;

namespace {
MineGrid::RandomRange RangeOf(engine::Random& r) {
    return [&r](int lo, int hi) { return r.Range(lo, hi); };
}

// Generation, first tap at the centre and the reveal of the tapped cell's region.
void BM_NewBoardFirstTap_100x100_1500(benchmark::State& state) {
    engine::Random random(7);
    MineGrid grid;
    auto range = RangeOf(random);
    long long revealed = 0;
    for (auto _ : state) {
        grid.Create(100, 100);
        grid.GenerateMines(1500, 5, range);
        grid.FirstTap(50, 50, range);
        grid.Reveal(50, 50);
        revealed += 100 * 100 - 1500 - grid.HiddenSafeCount();
        benchmark::DoNotOptimize(grid.Cells().data());
    }
    state.counters["cells_revealed"] = benchmark::Counter(double(revealed) / double(state.iterations()));
}
BENCHMARK(BM_NewBoardFirstTap_100x100_1500)->Unit(benchmark::kMicrosecond);

// The same, then every blank region of the board flooded: the whole blank area and the
// numbers bordering it.
void BM_NewBoardFloodAllBlank_100x100_1500(benchmark::State& state) {
    engine::Random random(7);
    MineGrid grid;
    auto range = RangeOf(random);
    for (auto _ : state) {
        grid.Create(100, 100);
        grid.GenerateMines(1500, 5, range);
        grid.FirstTap(50, 50, range);
        for (const Cell& c : grid.Cells())
            if (c.type == Cell::Type::Blank && !c.revealed) grid.Flood(c.pos.x, c.pos.y);
        benchmark::DoNotOptimize(grid.HiddenSafeCount());
    }
}
BENCHMARK(BM_NewBoardFloodAllBlank_100x100_1500)->Unit(benchmark::kMicrosecond);

void BM_FloodBlank_1000x1000(benchmark::State& state) {
    engine::Random random(7);
    MineGrid grid;
    auto range = RangeOf(random);
    for (auto _ : state) {
        grid.Create(1000, 1000);
        grid.FirstTap(0, 0, range);
        grid.Reveal(0, 0);
        benchmark::DoNotOptimize(grid.HiddenSafeCount());
    }
}
BENCHMARK(BM_FloodBlank_1000x1000)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
