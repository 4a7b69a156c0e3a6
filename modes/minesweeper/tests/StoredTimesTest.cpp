/*
 * Checks how saved times and counts are read from JSON and how float times become text. A value
 * that its C++ type cannot hold must be refused with the key of the damaged field, and the
 * formatters must return text even for infinities and NaN.
 */
#include <gtest/gtest.h>

#include <limits>

#include "modes/minesweeper/BestTimeData.h"
#include "modes/minesweeper/rules/MinesweeperRules.h"

using namespace propbox;

TEST(StoredTimes, ABestTimeNoFloatHoldsDamagesTheRecord) {
    struct Row { const char* text; const char* key; };
    const Row rows[] = {
        {R"({"bestTimes": [12.5, 1e300]})", "bestTimes[1]"},
        {R"({"bestTimes": "fast"})", "bestTimes"},
        {R"({"hintCount": 99999999999})", "hintCount"},
        {R"({"hintCount": 1.5})", "hintCount"},
    };
    // ADD_FAILURE does not end the test, so the remaining rows still run after one is wrongly
    // accepted.
    for (const Row& r : rows) {
        try {
            (void)nlohmann::json::parse(r.text).get<BestTimeSaveData>();
            ADD_FAILURE() << r.text << " was accepted";
        } catch (const RecordFieldError& e) {
            EXPECT_EQ(e.key, r.key) << r.text;
        }
    }
    // Values just inside the limits must load: 3.4e38 is slightly below the largest float, and
    // -2147483648 is the smallest 32-bit int.
    auto ok = nlohmann::json::parse(R"({"bestTimes": [3.4e38, 0], "hintCount": -2147483648})").get<BestTimeSaveData>();
    EXPECT_EQ(ok.hintCount, std::numeric_limits<int>::min());
}

TEST(StoredTimes, AnyFloatIsShownWithoutUndefinedConversions) {
    using R = MinesweeperRules;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    for (float t : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN(), 3.4e38f, 1e10f}) {
        EXPECT_FALSE(R::FormatBestScore(t).empty()) << t;
        EXPECT_FALSE(R::FormatClock(t).empty()) << t;
    }
    EXPECT_EQ(R::FormatBestScore(kInf), R::FormatBestScore(1e9f)) << "held to the longest time shown";
    EXPECT_EQ(R::FormatBestScore(-kInf), "0s");
    EXPECT_EQ(R::FormatClock(std::numeric_limits<float>::quiet_NaN()), "00:00");
}
