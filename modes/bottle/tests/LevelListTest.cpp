// The authored level list and its reader: twenty levels and more, a boss on every fifth, each
// with paths and bottles, rising in speed; a bad entry is reported and skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/AssetFiles.h"
#include "data/CatalogueReader.h"
#include "engine/core/Log.h"
#include "modes/bottle/BottleGunLevelAsset.h"
#include "tests/support/TestWorld.h"

using namespace propbox;

// Loads the authored catalogue itself rather than a fixture, so an edit to that file alone can
// make this test fail.
TEST(BottleLevelList, TwentyLevelsABossOnEveryFifthAndTheSpeedRising) {
    engine::LogCapture log;
    BottleGunLevelAsset levels = BottleGunLevelAsset::Load(AssetFiles::Path("catalogues/bottleLevels.json"));
    // Each line captured during loading becomes a failure carrying its own text, so a skipped
    // entry names itself here before the size checks can end the test.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;
    ASSERT_GE(levels.dataList.size(), 20u);
    // Both lists are read with the same index below, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(levels.layouts.size(), levels.dataList.size());
    float lastSpeed = 0, lastBossSpeed = 0, lastHits = 0;
    for (size_t i = 0; i < levels.dataList.size(); ++i) {
        const LevelConfig& c = levels.dataList[i];
        const LevelLayout& l = levels.layouts[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        ASSERT_TRUE(c.gameLevel);
        int bosses = 0, targets = 0;
        for (const PathLayout& p : l.paths) {
            EXPECT_GE(p.points.size(), 2u);
            // Red bottles are not targets but a boss is: a path of boss and red adds one to each
            // counter, while a level of red bottles alone leaves targets at 0 and fails.
            for (BottleType t : p.bottles) bosses += t == BottleType::Boss, targets += t != BottleType::Red;
        }
        EXPECT_GT(targets, 0);
        // The index counts from zero, so i = 4 is level 5 and (4 + 1) % 5 gives 0.
        const bool boss = (i + 1) % 5 == 0;
        EXPECT_EQ(bosses, boss ? 1 : 0);
        EXPECT_EQ(bool(c.avtBoss), boss);
        if (boss) {
            // A boss is compared only with the boss before it and must be strictly tougher and
            // faster. Ordinary levels have their own running speed, which may repeat, so a fast
            // boss doesn't raise the bar for the level after it.
            EXPECT_GT(c.maxHealthBoss, lastHits);
            EXPECT_GT(c.speedMove, lastBossSpeed);
            lastHits = c.maxHealthBoss, lastBossSpeed = c.speedMove;
        } else {
            EXPECT_GE(c.speedMove, lastSpeed);
            lastSpeed = c.speedMove;
        }
    }
}

// Five entries, each broken in its own way, stand between two good ones, so keeping the last
// proves that reading goes on after a bad entry.
TEST(BottleLevelList, ALevelWithAnUnknownPathOrBottleKindIsReportedAndSkipped) {
    const std::string dir = testing_support::MakeTempFolder();
    const std::string path = dir + "/levels.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << R"({"dataList": [
        {"name": "good", "paths": [{"shape": "square", "size": [2, 2], "bottles": ["green"]}]},
        {"name": "circle", "paths": [{"shape": "circle", "size": [2, 2], "bottles": ["green"]}]},
        {"name": "blue", "paths": [{"shape": "rhombus", "size": [2, 2], "bottles": ["green", "blue"]}]},
        {"name": "no boss", "paths": [{"shape": "line", "from": [0, 0], "to": [1, 0], "bottles": ["boss"]}]},
        {"name": "far", "paths": [{"shape": "points", "points": [[0, 0], [90, 0]], "bottles": ["red"]}]},
        {"name": "no paths", "paths": []},
        {"name": "good too", "boss": {"portrait": "robot", "maxHealth": 4},
         "paths": [{"shape": "polygon", "sides": 5, "radius": 1, "bottles": ["boss", "red"]}]}
    ]})";
    engine::LogCapture log;
    BottleGunLevelAsset levels = BottleGunLevelAsset::Load(path);
    ASSERT_EQ(levels.dataList.size(), 2u);
    EXPECT_EQ(levels.dataList[1].maxHealthBoss, 4);
    // The entry is seventh in the file but the second one kept, so numbering follows the kept
    // levels and leaves no gaps.
    EXPECT_EQ(levels.layouts[1].number, 2);
    const std::string file = CatalogueReader::ShownPath(path);
    // Indexes in the messages count from zero: "circle" is the second object and is reported as
    // entry 1.
    EXPECT_TRUE(log.Contains(file + ": entry 1 (\"circle\"), key \"paths[0].shape\": expected a path shape"));
    EXPECT_TRUE(log.Contains(file + ": entry 2 (\"blue\"), key \"paths[0].bottles[1]\": expected a bottle kind"));
    EXPECT_TRUE(log.Contains(file + ": entry 3 (\"no boss\"), key \"boss\""));
    EXPECT_TRUE(log.Contains(file + ": entry 4 (\"far\"), key \"paths[0].points[1]\""));
    EXPECT_TRUE(log.Contains(file + ": entry 5 (\"no paths\"), key \"paths\""));
    int skipped = 0;
    // Each matching line adds one, so an entry reported as skipped twice would push the sum past
    // five.
    for (const auto& line : log.Lines()) skipped += line.text.ends_with("; the entry is skipped");
    EXPECT_EQ(skipped, 5);
    std::filesystem::remove_all(dir);
}
