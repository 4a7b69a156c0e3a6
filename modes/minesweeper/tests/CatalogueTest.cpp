/*
 * Checks the mode catalogue from two sides: the shipped JSON is loaded and its modes are tried out
 * on real grids, and a hand-written document shows what the loader does with entries it cannot
 * use. The first test runs GenerateMines and then FirstTap on 400 seeded boards per mode, so a
 * change to a size, mine count or crowding limit fails here if the mines no longer fit. The second
 * reads the loader's log lines, so their wording is part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "data/AssetFiles.h"
#include "engine/core/Log.h"
#include "modes/minesweeper/MinesweeperMode.h"
#include "modes/minesweeper/rules/MineGrid.h"

using namespace propbox;

TEST(MinesweeperCatalogue, TheNineModesGrowFromTutorialToLegendaryWithRoomForEveryMine) {
    MinesweeperMode modes = MinesweeperMode::Load(AssetFiles::Path("catalogues/minesweeper.json"));
    ASSERT_EQ(modes.GetCount(), 9);
    int previous = 0;
    for (int i = 0; i < modes.GetCount(); ++i) {
        const ModeConfig& m = *modes.GetItem(i);
        SCOPED_TRACE(ModeName(m.mode));
        EXPECT_EQ(int(m.mode), i);
        EXPECT_GT(m.size, previous);
        previous = m.size;
        EXPECT_LE(m.maxNumberOfMines, 5) << "the board has number tiles up to 5";
        EXPECT_TRUE(std::filesystem::exists(AssetFiles::Path("art/" + m.spriteBGName + ".svg")));
        // The two-step walk places every mine, and the first tap always finds a cell for a mine.
        for (unsigned seed = 0; seed < 400; ++seed) {
            std::mt19937 rng(seed);
            // Half-open range: `hi` itself is not drawn, as the distribution includes both its
            // ends. For a board of 6, range(0, 6) gives 0 to 5.
            auto range = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); };
            MineGrid g;
            g.Create(m.size, m.size);
            ASSERT_EQ(g.GenerateMines(m.mines, m.maxNumberOfMines, range), m.mines);
            ASSERT_EQ(g.ScanPlacements(), 0) << "seed " << seed;
            // The tap lands on a mine, the hard case: that mine has to find another cell.
            const BombCell b = g.BombCells()[seed % g.BombCells().size()];
            ASSERT_FALSE(g.FirstTap(b.x, b.y, range).mineDropped) << "seed " << seed;
        }
    }
    EXPECT_EQ(modes.GetItem(0)->mode, Mode::Tutorial);
    EXPECT_EQ(modes.GetItem(8)->mode, Mode::Legendary);
}

TEST(MinesweeperCatalogue, BadEntriesAreReportedWithTheFileAndEntryAndSkipped) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"minesweeperModes": [
        {"mode": "Tutorial", "size": 6, "mines": 4, "maxNumberOfMines": 3},
        {"mode": "Beginer", "size": 8, "mines": 8, "maxNumberOfMines": 3},
        {"mode": "Beginner", "size": 8, "mines": 64, "maxNumberOfMines": 3},
        {"mode": "Beginner", "size": 8, "mines": 8, "maxNumberOfMines": 6},
        {"mode": "Beginner", "size": "8", "mines": 8, "maxNumberOfMines": 3},
        {"mode": "Beginner", "size": 1000, "mines": 8, "maxNumberOfMines": 3},
        7
    ]})");
    // Capturing starts before the load, since the messages are written while FromJson runs.
    engine::LogCapture log;
    MinesweeperMode modes = MinesweeperMode::FromJson(doc, "test.json");
    EXPECT_EQ(modes.GetCount(), 1);
    for (int entry = 1; entry <= 6; ++entry)
        EXPECT_TRUE(log.Contains("test.json: entry " + std::to_string(entry))) << entry;
    // An 8 by 8 board has 64 cells and one has to stay free of mines, so 63 is the most.
    EXPECT_EQ(log.Count("test.json: entry 2 (\"Beginner\"), key \"mines\": expected a whole number from 0 to 63, "
                        "got 64; the entry is skipped"), 1);
    EXPECT_EQ(modes.GetItem(3), nullptr);
    EXPECT_EQ(MinesweeperMode::FromJson(nlohmann::json::parse("[]"), "x.json").GetCount(), 0);
    EXPECT_TRUE(log.Contains("x.json: expected an object, got a list"));
}
