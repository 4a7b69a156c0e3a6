/*
 * Lays boards by hand or from seeds and drives MineGrid through the order a game uses: Create,
 * GenerateMines, FirstTap, then Reveal, Flag and the highlights. Dice supplies the random draws,
 * scripted ones first, and Board uses it to put mines on exact cells. Recorder listens to the
 * grid, so it has to be attached before the Reveal whose events a test counts. MinesAround and
 * ReferenceFlood work out numbers and visit order independently, to be compared with what the grid
 * did.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "modes/minesweeper/rules/MineGrid.h"

using namespace propbox;

namespace {
using Pos = std::pair<int, int>;

// Draws from a fixed list (for laying mines by hand), then from a seeded generator.
struct Dice {
    explicit Dice(unsigned seed = 1, std::vector<int> script = {}) : rng(seed), scripted(std::move(script)) {}
    // The returned function reads and advances this object, so the Dice has to outlive it. Further
    // calls to Range() go on from the same script position and generator.
    MineGrid::RandomRange Range() {
        return [this](int lo, int hi) {
            // Scripted numbers are handed out as they are, without a check against `lo` and `hi`.
            if (next < scripted.size()) return scripted[next++];
            return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
        };
    }
    std::mt19937 rng;
    std::vector<int> scripted;
    size_t next = 0;
};

struct Recorder : MineGridListener {
    std::vector<Pos> uncovered;
    int unflagged = 0, wins = 0;
    void OnUnflagged() override { ++unflagged; }
    void OnUncovered(const Cell& c) override { uncovered.push_back({c.pos.x, c.pos.y}); }
    void OnAllSafeRevealed() override { ++wins; }
};

// A board with mines exactly at `mines` (placed in that order; the limit must not move them).
MineGrid Board(int w, int h, const std::vector<Pos>& mines, int limit = 5) {
    // The script relies on GenerateMines drawing x and then y for a mine: {{0, 0}, {3, 3}} becomes
    // 0, 0, 3, 3.
    std::vector<int> script;
    for (auto [x, y] : mines) { script.push_back(x); script.push_back(y); }
    Dice dice(1, script);
    MineGrid g;
    g.Create(w, h);
    g.GenerateMines(int(mines.size()), limit, dice.Range());
    return g;
}

// Counts the mines afresh from the cell types, as a check on the stored numbers. Neighbours off
// the board need no test here, because GetCell answers them with a cell of type Invalid.
int MinesAround(const MineGrid& g, int x, int y) {
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if ((dx || dy) && g.GetCell(x + dx, y + dy).type == Cell::Type::Mine) ++n;
    return n;
}

// The flood as the plain recursion it replaces, for comparing visit orders.
void ReferenceFlood(MineGrid& g, std::vector<std::vector<Cell>>& s, int x, int y, std::vector<Pos>& out) {
    // `g` gives just the board's size; the marks go into `s`, indexed by x and then y, so the grid
    // under test stays untouched.
    if (x < 0 || y < 0 || x >= g.Width() || y >= g.Height()) return;
    Cell& c = s[size_t(x)][size_t(y)];
    if (c.revealed || c.type == Cell::Type::Mine) return;
    c.revealed = true;
    out.push_back({x, y});
    // A number is opened and recorded but does not spread, which makes it the rim of the region.
    if (c.type != Cell::Type::Blank) return;
    const int order[8][2] = {{0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {-1, 0}, {0, 1}, {1, 0}};
    for (auto& d : order) ReferenceFlood(g, s, x + d[0], y + d[1], out);
}
}  // namespace

TEST(MineGrid, TheFirstTapIsNeverAMineOverManySeedsAndEveryLimit) {
    struct Case { int size, mines, limit; };
    const Case cases[] = {{6, 4, 2}, {9, 10, 3}, {12, 22, 4}, {16, 44, 5}, {24, 96, 5}, {5, 12, 5}};
    for (const Case& k : cases) {
        for (unsigned seed = 0; seed < 300; ++seed) {
            Dice dice(seed);
            MineGrid g;
            g.Create(k.size, k.size);
            const int placed = g.GenerateMines(k.mines, k.limit, dice.Range());
            // Half the taps aim at a mine, the rest anywhere.
            const BombCell aim = g.BombCells()[seed % g.BombCells().size()];
            const int tx = seed % 2 ? aim.x : int(seed * 7 % unsigned(k.size));
            const int ty = seed % 2 ? aim.y : int(seed * 3 % unsigned(k.size));
            const bool wasMine = g.GetCell(tx, ty).type == Cell::Type::Mine;
            // FirstTap settles the layout and counts the numbers, so it has to come before Reveal.
            // It takes a mine away from the tapped cell, which is why Reveal must not explode
            // here.
            MineGrid::FirstTapResult first = g.FirstTap(tx, ty, dice.Range());
            MineGrid::RevealResult r = g.Reveal(tx, ty);
            SCOPED_TRACE(::testing::Message() << k.size << "/" << k.mines << "/" << k.limit << " seed " << seed);
            ASSERT_NE(r.kind, MineGrid::RevealKind::Exploded);
            ASSERT_EQ(first.mineMoved, wasMine);
            EXPECT_TRUE(g.GetCell(tx, ty).revealed);
            EXPECT_NE(g.GetCell(tx, ty).type, Cell::Type::Mine);
            int mineCells = 0;
            for (const Cell& c : g.Cells()) {
                if (c.type == Cell::Type::Mine) { ++mineCells; continue; }
                ASSERT_EQ(c.number, MinesAround(g, c.pos.x, c.pos.y)) << "numbers counted once, after the move";
                ASSERT_LE(c.number, k.limit);
                ASSERT_EQ(c.type, c.number ? Cell::Type::Number : Cell::Type::Blank);
            }
            EXPECT_EQ(mineCells, placed - (first.mineDropped ? 1 : 0));
            EXPECT_EQ(int(g.BombCells().size()), mineCells);
            for (const BombCell& b : g.BombCells()) EXPECT_EQ(g.GetCell(b.x, b.y).type, Cell::Type::Mine);
        }
    }
}

TEST(MineGrid, AMineUnderTheFirstTapMovesElsewhereOrIsDroppedWhenNoCellCanTakeIt) {
    MineGrid moved = Board(3, 3, {{1, 1}});
    Dice dice(5);
    EXPECT_TRUE(moved.FirstTap(1, 1, dice.Range()).mineMoved);
    ASSERT_EQ(moved.BombCells().size(), 1u);
    EXPECT_NE(moved.BombCells()[0], (BombCell{1, 1})) << "the entry follows the mine";
    EXPECT_EQ(moved.GetCell(moved.BombCells()[0].x, moved.BombCells()[0].y).type, Cell::Type::Mine);

    // The single cell of this board is the mine, so no other cell can take it. Once it is dropped
    // the cell is blank, and opening it both floods and wins.
    MineGrid full = Board(1, 1, {{0, 0}});
    MineGrid::FirstTapResult r = full.FirstTap(0, 0, dice.Range());
    EXPECT_TRUE(r.mineDropped);
    EXPECT_TRUE(full.BombCells().empty());
    Recorder rec;
    full.SetListener(&rec);
    EXPECT_EQ(full.Reveal(0, 0).kind, MineGrid::RevealKind::Flooded);
    EXPECT_EQ(rec.wins, 1);
}

TEST(MineGrid, AFirstTapOnAFlaggedCellIsRefusedButStillFixesTheLayout) {
    MineGrid g = Board(4, 4, {{0, 0}, {3, 3}});
    ASSERT_EQ(g.Flag(0, 0), MineGrid::FlagResult::Flagged);
    Dice dice(2);
    g.FirstTap(0, 0, dice.Range());
    EXPECT_EQ(g.Reveal(0, 0).kind, MineGrid::RevealKind::Ignored);
    EXPECT_FALSE(g.GetCell(0, 0).revealed);
    EXPECT_NE(g.GetCell(0, 0).type, Cell::Type::Mine);
    for (const Cell& c : g.Cells()) {
        if (c.type == Cell::Type::Mine) continue;
        EXPECT_EQ(c.number, MinesAround(g, c.pos.x, c.pos.y));
    }
}

TEST(MineGrid, ACrowdingLimitOfOneKeepsMinesThreeCellsApart) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        Dice dice(seed);
        MineGrid g;
        g.Create(20, 20);
        g.GenerateMines(25, 1, dice.Range());
        // Distance is the larger of the two axis differences. Mines at (0, 0) and (2, 1) would be
        // 2 apart and both touch (1, 0), giving it a count of 2, over the limit of 1.
        const auto& b = g.BombCells();
        for (size_t i = 0; i < b.size(); ++i)
            for (size_t j = i + 1; j < b.size(); ++j)
                ASSERT_GE(std::max(std::abs(b[i].x - b[j].x), std::abs(b[i].y - b[j].y)), 3) << "seed " << seed;
    }
}

TEST(MineGrid, PlacementFallsBackToBoardOrderAndStopsWhenTheBoardIsFull) {
    // After (0, 0) with a limit of 1 the two-step walk only meets even cells of x, y <= 2,
    // all crowded; board order finds (0, 3), then (3, 0), then (3, 3), then nothing.
    MineGrid g;
    g.Create(4, 4);
    Dice dice(1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(g.GenerateMines(6, 1, dice.Range()), 4);
    EXPECT_EQ(g.BombCells(), (std::vector<BombCell>{{0, 0}, {0, 3}, {3, 0}, {3, 3}}));
    // The first of the four mines came from the walk, the other three from the board-order search.
    EXPECT_EQ(g.ScanPlacements(), 3);

    MineGrid none;
    none.Create(5, 5);
    EXPECT_EQ(none.GenerateMines(3, 0, dice.Range()), 0) << "a limit of 0 crowds every cell";
}

TEST(MineGrid, FloodVisitsNeighboursInTheFixedOrder) {
    MineGrid g = Board(3, 3, {});
    Recorder rec;
    g.SetListener(&rec);
    Dice dice;
    g.FirstTap(1, 1, dice.Range());
    g.Reveal(1, 1);
    // From (1, 1) the walk goes to (1, 0), whose third neighbour is (0, 1), whose first is (0, 0).
    // That corner has nothing left to open, so the walk returns to (0, 1) and goes on to (1, 2),
    // and so on, depth first.
    EXPECT_EQ(rec.uncovered, (std::vector<Pos>{{1, 1}, {1, 0}, {0, 1}, {0, 0}, {1, 2}, {2, 1}, {2, 0}, {2, 2}, {0, 2}}));
    EXPECT_EQ(rec.wins, 1);
}

TEST(MineGrid, FloodOrderMatchesTheRecursiveWalkOnRandomBoards) {
    for (unsigned seed = 0; seed < 150; ++seed) {
        Dice dice(seed);
        MineGrid g;
        g.Create(30, 30);
        g.GenerateMines(60 + int(seed % 60), 5, dice.Range());
        const int tx = int(seed * 13 % 30), ty = int(seed * 29 % 30);
        g.FirstTap(tx, ty, dice.Range());
        std::vector<std::vector<Cell>> copy(30, std::vector<Cell>(30));
        // The copy is taken after FirstTap, when types and numbers are final, and before Reveal
        // opens cells.
        for (const Cell& c : g.Cells()) copy[size_t(c.pos.x)][size_t(c.pos.y)] = c;
        std::vector<Pos> expected;
        if (g.GetCell(tx, ty).type == Cell::Type::Blank) ReferenceFlood(g, copy, tx, ty, expected);
        else expected.push_back({tx, ty});
        Recorder rec;
        g.SetListener(&rec);
        g.Reveal(tx, ty);
        if (g.GetCell(tx, ty).type == Cell::Type::Blank) ASSERT_EQ(rec.uncovered, expected) << "seed " << seed;
        else ASSERT_TRUE(rec.uncovered.empty()) << "a number is revealed by the tap, not the flood";
    }
}

TEST(MineGrid, FloodingAFlaggedCellReportsTheUnflagAndRevealsIt) {
    MineGrid g = Board(5, 5, {{4, 4}});
    Dice dice;
    g.FirstTap(0, 0, dice.Range());
    // The flags are set before the listener is attached, so the count of 2 below comes from the
    // flood alone.
    g.Flag(1, 1);
    g.Flag(2, 0);
    g.Flag(4, 4);   // the mine keeps its flag: the flood never reaches it
    Recorder rec;
    g.SetListener(&rec);
    g.Reveal(0, 0);
    EXPECT_EQ(rec.unflagged, 2);
    EXPECT_TRUE(g.GetCell(1, 1).revealed);
    EXPECT_TRUE(g.GetCell(1, 1).flagged) << "the flag stays on the cell but no longer shows";
    EXPECT_FALSE(g.GetCell(4, 4).revealed);
    EXPECT_EQ(rec.wins, 1) << "every safe cell is uncovered, with no mine flagged needed";
}

// One nested call per cell could go up to a million deep and exhaust the stack, so a board of this
// size fails if the flood is turned into plain recursion.
TEST(MineGrid, AMillionCellBlankBoardFloodsWithoutRecursion) {
    MineGrid g;
    g.Create(1000, 1000);
    Dice dice;
    EXPECT_EQ(g.GenerateMines(0, 5, dice.Range()), 0);
    g.FirstTap(500, 500, dice.Range());
    Recorder rec;
    g.SetListener(&rec);
    EXPECT_EQ(g.Reveal(500, 500).kind, MineGrid::RevealKind::Flooded);
    EXPECT_EQ(g.HiddenSafeCount(), 0);
    EXPECT_EQ(rec.uncovered.size(), 1000000u);
    EXPECT_EQ(rec.wins, 1);
}

TEST(MineGrid, RevealOutcomesAndTheWinTest) {
    // The row reads mine, 1, blank. Opening the 1 leaves the blank hidden, so the win comes with
    // the flood of (2, 0).
    MineGrid g = Board(3, 1, {{0, 0}});
    Dice dice;
    g.FirstTap(2, 0, dice.Range());
    Recorder rec;
    g.SetListener(&rec);
    EXPECT_EQ(g.Reveal(-1, 0).kind, MineGrid::RevealKind::Ignored);
    EXPECT_EQ(g.Reveal(1, 0).kind, MineGrid::RevealKind::Number);
    EXPECT_EQ(rec.wins, 0);
    MineGrid::RevealResult last = g.Reveal(2, 0);
    EXPECT_EQ(last.kind, MineGrid::RevealKind::Flooded);
    EXPECT_TRUE(last.wasHidden);
    EXPECT_EQ(rec.wins, 1);
    EXPECT_FALSE(g.Reveal(2, 0).wasHidden);
    EXPECT_EQ(rec.wins, 1) << "announced once per board";

    MineGrid lost = Board(3, 3, {{0, 0}, {2, 2}});
    lost.FirstTap(1, 1, dice.Range());
    EXPECT_EQ(lost.Reveal(2, 2).kind, MineGrid::RevealKind::Exploded);
    EXPECT_TRUE(lost.GetCell(2, 2).exploded);
    EXPECT_TRUE(lost.GetCell(0, 0).revealed) << "every mine is shown";
    EXPECT_FALSE(lost.GetCell(0, 0).exploded);
    EXPECT_FALSE(lost.GetCell(1, 1).revealed);
}

TEST(MineGrid, FlagsToggleOnHiddenCellsOnly) {
    MineGrid g = Board(3, 3, {{0, 0}});
    Dice dice;
    g.FirstTap(2, 2, dice.Range());
    EXPECT_EQ(g.Flag(1, 1), MineGrid::FlagResult::Flagged);
    EXPECT_EQ(g.Reveal(1, 1).kind, MineGrid::RevealKind::Ignored) << "a flag protects the cell";
    EXPECT_EQ(g.Flag(1, 1), MineGrid::FlagResult::Unflagged);
    g.Reveal(1, 1);
    EXPECT_EQ(g.Flag(1, 1), MineGrid::FlagResult::Ignored);
    // x runs from 0 to 2 here, so (3, 0) is off the board. The refused flag must not leave a mark
    // on the Invalid cell that GetCell hands out either.
    EXPECT_EQ(g.Flag(3, 0), MineGrid::FlagResult::Ignored);
    EXPECT_EQ(g.GetCell(3, 0).type, Cell::Type::Invalid);
    EXPECT_FALSE(g.GetCell(3, 0).flagged);
}

TEST(MineGrid, TheHintFlagsOnlyUnflaggedMinesAndDoesNothingOnceAllAreFlagged) {
    MineGrid g = Board(9, 9, {{0, 0}, {4, 4}, {8, 8}});
    // With two of the three mines flagged, just (4, 4) is left, so the result must be the same for
    // each seed.
    g.Flag(0, 0);
    g.Flag(8, 8);
    for (unsigned seed = 0; seed < 20; ++seed) {
        MineGrid copy = g;
        Dice dice(seed);
        ASSERT_TRUE(copy.ShowBombHint(dice.Range()));
        EXPECT_TRUE(copy.GetCell(4, 4).flagged);
        EXPECT_EQ(copy.UnflaggedMineCount(), 0);
        EXPECT_FALSE(copy.ShowBombHint(dice.Range()));
    }
}

TEST(MineGrid, PressingANumberHighlightsItsHiddenNeighboursUntilReleased) {
    MineGrid g = Board(3, 3, {{0, 0}});
    Dice dice;
    g.FirstTap(1, 1, dice.Range());
    g.Reveal(1, 1);   // a 1: nothing floods
    g.Reveal(2, 2);   // a blank corner region
    // After both reveals the mine at (0, 0) is the one hidden cell left: the flood from (2, 2)
    // also opened the numbers at (1, 0) and (0, 1). On a 3 by 3 board the centre touches all the
    // others, so the hidden cells can be counted over the whole grid.
    EXPECT_EQ(g.HighlightNeighbours(1, 1), int(std::count_if(g.Cells().begin(), g.Cells().end(),
                                                                  [](const Cell& c) { return !c.revealed; })));
    EXPECT_TRUE(g.GetCell(0, 0).showHint);
    EXPECT_FALSE(g.GetCell(2, 2).showHint);
    EXPECT_GT(g.ClearNeighbourHighlight(1, 1), 0);
    for (const Cell& c : g.Cells()) EXPECT_FALSE(c.showHint);
}
