// MinesweeperRules.h — the minesweeper's small decisions outside the board, with the standard
// library only: best times and records, next level, the hint button, the hint-offer delay,
// the clock and score texts, and the page maths of the four-page swipe panel.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace propbox {

struct MinesweeperRules {
    // ---- best times: seconds by mode index; a missing entry or 0 means none yet
    static float GetBestTime(const std::vector<float>& bestTimes, int index);
    // Writes entry `index`, filling missing entries below it with 0. A negative index is ignored.
    static void SetBestTime(std::vector<float>& bestTimes, int index, float seconds);

    struct WinOutcome {
        bool newRecord = false;            // no best time yet, or strictly faster
        bool firstWinOfLastMode = false;   // first win of the last mode of the list
    };
    static WinOutcome DecideWin(float previousBest, float timerValue, int currentLevel, int modeCount);

    // The mode index "next level" leads to: `step` further while the index is 4 or less,
    // otherwise the same mode; always inside 0 .. modeCount − 1.
    static int NextLevel(int currentLevel, int step, int modeCount);

    enum class HintPress {
        Nothing,      // no hints left on this board, every mine flagged, or a Tutorial board
        OfferHints,   // no hints owned: the get-hint popup opens
        UseHint,      // one mine gets flagged; a hint is spent
    };
    static HintPress DecideHintPress(int maxHint, int hint, bool tutorialBoard, bool unflaggedMineLeft);

    // Seconds before hints are offered: the remote setting when above 0, else 25.
    static float HintOfferSeconds(int remoteSetting);

    // "mm:ss" with each part floored; a negative time shows as 00:00.
    static std::string FormatClock(float seconds);
    // "1m5s" from 65.4 s, "42s" from 42.9 s, "0s" for none.
    static std::string FormatBestScore(float seconds);

    // ---- the four-page swipe panel: page positions on its scrollbar
    static constexpr std::array<float, 4> kPagePositions{0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
    // Page number 1 to 4 shown for a scrollbar value.
    static int PageOfValue(float value);
    // The page (0 to 3) after a release at `value` from `page`: one on or back past a 0.02 margin.
    static int PageAfterRelease(int page, float value);
    // The page (0 to 3) whose half-width band around its position holds `value`.
    static int PageOfBand(float value);
};

}  // namespace propbox
