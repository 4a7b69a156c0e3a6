// FlashGuard.h — keeps full-screen flashes safe for people with photosensitive epilepsy: no
// more than three full-contrast flashes in any one second. A flash asked for sooner is dimmed
// to a shimmer too faint to count as one. Each prop that flashes the screen keeps one (the stun
// gun's flicker, a bomb's blast). Plain rules, no engine.
#pragma once

#include <limits>

namespace propbox {

class FlashGuard {
public:
    // Full flashes start at least this far apart (seconds), so any one-second window holds
    // at most three of them.
    static constexpr double kMinGap = 0.34;
    // The highest overlay alpha that is not a flash: the screen's brightness moves by less
    // than a tenth, under the general-flash threshold.
    static constexpr float kShimmerAlpha = 0.08f;

    // The peak alpha a flash starting at `now` (seconds of real time, not slowed or sped by
    // the game's time scale) may reach when `peak` is asked for. A flash above the shimmer
    // level is recorded as a full flash when allowed; a peak at or under it passes as asked.
    // The memory outlasts a discharge, so quick taps cannot flash faster than a long hold.
    float Allow(double now, float peak);
    double LastFullFlash() const { return lastFull_; }

private:
    static constexpr double kNever = -std::numeric_limits<double>::infinity();
    double lastFull_ = kNever;
};

}  // namespace propbox
