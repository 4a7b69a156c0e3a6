/*
 * Pins down the static helpers in MinesweeperRules with tables of inputs and expected answers,
 * many of them at the edges where a decision changes. The best times live in the vector the caller
 * passes, so the tests need no scene, clock or saved data. A failure here points at the rule
 * itself, not at the screens that use it.
 */
#include <gtest/gtest.h>

#include "modes/minesweeper/rules/MinesweeperRules.h"

using namespace propbox;
using R = MinesweeperRules;

TEST(MinesweeperRules, BestTimesFillMissingEntriesAndReadZeroWhenAbsent) {
    std::vector<float> times;
    R::SetBestTime(times, 2, 31.5f);
    EXPECT_EQ(times, (std::vector<float>{0, 0, 31.5f})) << "winning mode 2 first leaves mode 1 at 0";
    EXPECT_EQ(R::GetBestTime(times, 1), 0);
    EXPECT_EQ(R::GetBestTime(times, 7), 0);
    EXPECT_EQ(R::GetBestTime(times, -1), 0);
    R::SetBestTime(times, -3, 5);
    EXPECT_EQ(times.size(), 3u);
}

TEST(MinesweeperRules, RecordsAndTheFirstWinOfTheLastMode) {
    struct Case { float best, timer; int level; bool record, congrat; };
    const Case cases[] = {
        {0, 40, 3, true, false},    // first win of a middle mode: a record
        {30, 29.9f, 3, true, false},
        {30, 30, 3, false, false},  // an equal time is no record
        {30, 31, 3, false, false},
        {0, 50, 8, true, true},     // first win of the last mode
        {45, 40, 8, true, false},
    };
    for (const Case& c : cases) {
        // With nine modes the last index is 8. Of the two rows at that level, the one with a best
        // time of 45 is no first win.
        R::WinOutcome o = R::DecideWin(c.best, c.timer, c.level, 9);
        EXPECT_EQ(o.newRecord, c.record) << c.best << " " << c.timer;
        EXPECT_EQ(o.firstWinOfLastMode, c.congrat) << c.best << " " << c.timer;
    }
}

TEST(MinesweeperRules, NextLevelAdvancesUpToIndexFiveThenReplays) {
    EXPECT_EQ(R::NextLevel(0, 1, 9), 1);
    EXPECT_EQ(R::NextLevel(4, 1, 9), 5);
    EXPECT_EQ(R::NextLevel(5, 1, 9), 5);
    EXPECT_EQ(R::NextLevel(8, 1, 9), 8);
    // 4 + 3 would be 7, but six modes end at index 5.
    EXPECT_EQ(R::NextLevel(4, 3, 6), 5) << "never past the catalogue";
}

TEST(MinesweeperRules, TheHintButtonDecision) {
    using H = R::HintPress;
    struct Case { int maxHint, hint; bool tutorial, mineLeft; H expected; };
    const Case cases[] = {
        {0, 5, false, true, H::Nothing},      // the board's hints are used up
        {3, 0, false, true, H::OfferHints},
        {3, 0, true, true, H::Nothing},       // no offer on the Tutorial board
        {3, 2, false, true, H::UseHint},
        {3, 2, true, true, H::UseHint},
        {3, 2, false, false, H::Nothing},     // every mine is flagged: nothing is spent
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::DecideHintPress(c.maxHint, c.hint, c.tutorial, c.mineLeft), c.expected)
            << c.maxHint << " " << c.hint << " " << c.tutorial << " " << c.mineLeft;
    EXPECT_EQ(R::HintOfferSeconds(0), 25);
    EXPECT_EQ(R::HintOfferSeconds(-4), 25);
    EXPECT_EQ(R::HintOfferSeconds(40), 40);
}

TEST(MinesweeperRules, ClockAndScoreTexts) {
    // 65.9 s is 1 whole minute and 5.9 s, and the fraction is cut off, not rounded.
    EXPECT_EQ(R::FormatClock(65.9f), "01:05");
    EXPECT_EQ(R::FormatClock(3599.5f), "59:59");
    EXPECT_EQ(R::FormatClock(-0.2f), "00:00") << "the delay before input opens";
    EXPECT_EQ(R::FormatBestScore(65.4f), "1m5s");
    EXPECT_EQ(R::FormatBestScore(42.9f), "42s");
    EXPECT_EQ(R::FormatBestScore(0), "0s");
}

TEST(MinesweeperRules, SwipePanelPages) {
    EXPECT_EQ(R::PageOfValue(0.0f), 1);
    EXPECT_EQ(R::PageOfValue(0.3f), 2);
    EXPECT_EQ(R::PageOfValue(0.6f), 3);
    EXPECT_EQ(R::PageOfValue(0.95f), 4);
    EXPECT_EQ(R::PageAfterRelease(0, 0.01f), 0) << "inside the margin";
    EXPECT_EQ(R::PageAfterRelease(0, 0.05f), 1);
    // Page 1 sits at 0.333, so 0.30 is 0.033 below it, past the 0.02 margin, and the panel goes
    // back a page.
    EXPECT_EQ(R::PageAfterRelease(1, 0.30f), 0);
    EXPECT_EQ(R::PageAfterRelease(3, 1.0f), 3);
    // Pages are a third apart, so a band reaches a sixth, about 0.167, to either side: 0.15 still
    // belongs to page 0 and 0.2 to page 1.
    EXPECT_EQ(R::PageOfBand(0.15f), 0);
    EXPECT_EQ(R::PageOfBand(0.2f), 1);
    EXPECT_EQ(R::PageOfBand(0.9f), 3);
}
