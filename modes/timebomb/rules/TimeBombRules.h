// TimeBombRules.h — the time bomb's decisions with the standard library only: which whole
// seconds a frame of the countdown passes (its tick, fast or not, and the explosion), the
// minutes-and-seconds display, the limits of a time adjustment, the clock dial's marks and the
// pages of the bomb list.
#pragma once

#include <cstddef>
#include <string>

namespace propbox {

struct TimeBombRules {
    static constexpr float kStartTime = 10;     // seconds on a bomb that was just set up
    static constexpr float kMaxTime = 3600;     // steps up are refused from here on
    static constexpr int kFastTickFrom = 3;     // the ticks of 3 s and below are the fast ones

    // ---- the countdown

    // What one frame of a running countdown does, the time left going from `before` to `after`
    // seconds (after <= before). A whole second k >= 1 passes when the time drops below it
    // (after < k <= before); the second 0 passes with the explosion, when the time reaches 0.
    // However many seconds a frame passes, it sounds one tick, for the lowest of them.
    struct Frame {
        int passed = 0;        // whole seconds passed in this frame
        int second = -1;       // the lowest of them, -1 when none
        bool fast = false;     // its tick is the fast one (second <= kFastTickFrom)
        bool explode = false;  // the time ran out in this frame
        bool Tick() const { return passed > 0; }
    };
    // A bomb armed with no time left (before <= 0) explodes without a tick.
    static Frame CountdownFrame(double before, double after);

    // "mm:ss" with minutes and seconds floored and two digits at least (65 s is 01:05, 3600 s is
    // 60:00); a negative time or NaN shows 00:00, minutes stop at 9999. Writes into `out` and
    // returns the length, so a running display allocates nothing.
    static size_t DisplayTime(float seconds, char (&out)[12]);
    static std::string DisplayTime(float seconds);
    // The whole second a display of `seconds` shows, as DisplayTime floors it (0 for none).
    static long WholeSeconds(float seconds);

    // Whether a time adjustment of `step` is taken: never while armed; a step down once the
    // time is 0 or less, or a step up once it is kMaxTime or more, is refused.
    static bool TakesTimeStep(bool armed, float time, float step);
    // The time after a step that is taken: a step down stops at 0, since the display cannot
    // show less and the keys that add time would seem dead below it; a step up larger than the
    // room left is taken whole (the time may end past kMaxTime).
    static float TimeAfterStep(float time, float step);

    // "10" for 10, "2.5" for 2.5: a grenade button's time as its label shows it.
    static std::string TimeLabel(float seconds);

    // ---- the clock dial: sixty 6° marks, 0 s at 12 o'clock, counted clockwise

    struct DialReading {
        int sector = 0;     // ⌊φ ÷ 6⌋, φ in degrees counter-clockwise from 3 o'clock, −180..180
        int mark = 0;       // marks counter-clockwise from 12 o'clock, 0..59
        float angle = 0;    // 6 × sector
        int step = 0;       // the second the dial sets, 0..59
    };
    // The reading of a pointer at (dx, dy) from the dial's centre (y up). The top mark sets 0 s,
    // except that a finger arriving there from the 59 or the 1 mark stays on it.
    static DialReading ReadDial(float dx, float dy, int previousStep);
    // Whether a pointer `distance` from the centre lies on the dial's ring.
    static bool OnRing(float distance, float minDistance, float maxDistance) {
        return distance >= minDistance && distance <= maxDistance;
    }
    // The finger's rotation about the screen's normal for a second (clockwise, so negative).
    static float FingerAngle(long second) { return -6.0f * float(second % 60); }

    // ---- the paged bomb list: one cell a page across a content `width` wide

    // Anchored X of the content that shows the page after / before the one nearest to the
    // normalised position `x` (0 first page, 1 last), or false when there is none.
    static bool NextPageX(float x, float width, int count, float& targetX);
    static bool PreviousPageX(float x, float width, int count, float& targetX);
    static int PageOf(float x, int count);   // the page nearest to `x`
};

}  // namespace propbox
