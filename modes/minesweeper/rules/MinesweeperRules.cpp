/*
 * Stateless decisions and text formatting for the minesweeper screens: best times, level steps,
 * hint presses, clock texts and the pages of a scroll value. Each function works from its
 * arguments alone, and a best time of 0 stands for none recorded throughout.
 */
#include "modes/minesweeper/rules/MinesweeperRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace propbox {

float MinesweeperRules::GetBestTime(const std::vector<float>& bestTimes, int index) {
    if (index < 0 || size_t(index) >= bestTimes.size()) return 0;
    return bestTimes[size_t(index)];
}

void MinesweeperRules::SetBestTime(std::vector<float>& bestTimes, int index, float seconds) {
    if (index < 0) return;
    // Gaps are filled with 0: writing index 4 into a list of two leaves entries 2 and 3 without a
    // time.
    if (size_t(index) >= bestTimes.size()) bestTimes.resize(size_t(index) + 1, 0.0f);
    bestTimes[size_t(index)] = seconds;
}

MinesweeperRules::WinOutcome MinesweeperRules::DecideWin(float previousBest, float timerValue, int currentLevel,
                                                         int modeCount) {
    WinOutcome o;
    const bool hadBest = previousBest != 0;
    // An equal time is not a record.
    o.newRecord = !hadBest || timerValue < previousBest;
    o.firstWinOfLastMode = !hadBest && currentLevel == modeCount - 1;
    return o;
}

int MinesweeperRules::NextLevel(int currentLevel, int step, int modeCount) {
    // Levels up to 4 move by step, so 4 with step 1 gives 5; from 5 on the level stays. With no
    // modes the clamp gives 0.
    int next = currentLevel <= 4 ? currentLevel + step : currentLevel;
    return std::clamp(next, 0, std::max(0, modeCount - 1));
}

MinesweeperRules::HintPress MinesweeperRules::DecideHintPress(int maxHint, int hint, bool tutorialBoard,
                                                              bool unflaggedMineLeft) {
    if (maxHint <= 0) return HintPress::Nothing;
    if (hint <= 0) return tutorialBoard ? HintPress::Nothing : HintPress::OfferHints;
    return unflaggedMineLeft ? HintPress::UseHint : HintPress::Nothing;
}

float MinesweeperRules::HintOfferSeconds(int remoteSetting) { return remoteSetting > 0 ? float(remoteSetting) : 25.0f; }

// Longer than any game: a stored time beyond it (up to infinity) is shown as it.
constexpr float kLongestShown = 1e9f;

std::string MinesweeperRules::FormatClock(float seconds) {
    if (!(seconds > 0)) seconds = 0;   // also NaN
    // Bounds the value so that the casts to long long below stay in range, even for infinity.
    seconds = std::min(seconds, kLongestShown);
    // Minutes don't roll into hours: 3725 seconds gives 62:05.
    const long long m = (long long)std::floor(seconds / 60.0f);
    const long long s = (long long)std::floor(std::fmod(seconds, 60.0f));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", m, s);
    return text;
}

std::string MinesweeperRules::FormatBestScore(float seconds) {
    if (!(seconds > 0)) seconds = 0;
    seconds = std::min(seconds, kLongestShown);
    const long long m = (long long)std::floor(seconds / 60.0f);
    const long long s = (long long)std::floor(std::fmod(seconds, 60.0f));
    // Without zero padding: 125 seconds gives 2m5s, 59.9 gives 59s.
    return m > 0 ? std::to_string(m) + "m" + std::to_string(s) + "s" : std::to_string(s) + "s";
}

// Pages here count from 1, whereas the two functions below count from 0.
int MinesweeperRules::PageOfValue(float value) {
    if (value >= 0.9f) return 4;
    if (value >= 0.6f) return 3;
    if (value >= 0.3f) return 2;
    return 1;
}

int MinesweeperRules::PageAfterRelease(int page, float value) {
    page = std::clamp(page, 0, 3);
    const float at = kPagePositions[size_t(page)];
    // Moves one page at most, however far the value went; within 0.02 of the page's position it
    // stays.
    if (value >= at + 0.02f && page < 3) return page + 1;
    if (value < at - 0.02f && page > 0) return page - 1;
    return page;
}

int MinesweeperRules::PageOfBand(float value) {
    const float half = 1.0f / 6.0f;
    for (int i = 0; i < 4; ++i)
        if (value < kPagePositions[size_t(i)] + half) return i;
    return 3;
}

}  // namespace propbox
