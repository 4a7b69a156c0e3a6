// The time bomb's rules without the engine: the countdown's ticks at any frame rate, the
// display, the limits of a time step, the dial's marks and the list's pages.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modes/timebomb/rules/TimeBombRules.h"

using propbox::TimeBombRules;

namespace {

struct Tick {
    int frame;
    int second;
    bool fast;
};

// A countdown from `start` seconds run on frames of `dt` (a float, as the engine's clock
// gives it), the elapsed game time summed in double as the bomb sums it.
struct Countdown {
    std::vector<Tick> ticks;
    int explodeFrame = -1;
    int framesWithTwoTicks = 0;
};
Countdown CountDown(float start, float dt) {
    Countdown run;
    double elapsed = 0;
    for (int frame = 1; frame < 100000 && run.explodeFrame < 0; ++frame) {
        double before = start - elapsed;
        elapsed += double(dt);
        TimeBombRules::Frame f = TimeBombRules::CountdownFrame(before, start - elapsed);
        if (f.Tick()) run.ticks.push_back({frame, f.second, f.fast});
        if (f.passed > 1) ++run.framesWithTwoTicks;
        if (f.explode) run.explodeFrame = frame;
    }
    return run;
}

// The first frame whose summed game time is past `seconds` (at it, with `reach`).
int FirstFrameAfter(double seconds, float dt, bool reach) {
    double elapsed = 0;
    for (int frame = 1;; ++frame) {
        elapsed += double(dt);
        if (reach ? elapsed >= seconds : elapsed > seconds) return frame;
    }
}

}  // namespace

TEST(Countdown, ElevenTicksFromTenSecondsAtAnyFrameRateEachInTheFrameItsSecondPasses) {
    const float rates[] = {1.0f / 30, 1.0f / 60, 1.0f / 144, 0.0123f, 0.3f};
    for (float dt : rates) {
        SCOPED_TRACE("frame length " + std::to_string(dt));
        Countdown run = CountDown(10, dt);
        ASSERT_EQ(run.ticks.size(), 11u);
        EXPECT_EQ(run.framesWithTwoTicks, 0);
        for (int i = 0; i < 11; ++i) {
            const int second = 10 - i;   // the whole second the time drops below (0: runs out)
            EXPECT_EQ(run.ticks[size_t(i)].second, second);
            EXPECT_EQ(run.ticks[size_t(i)].fast, second <= 3) << "seven normal ticks, then four fast ones";
            const int expected = second == 0 ? FirstFrameAfter(10, dt, true) : FirstFrameAfter(10 - second, dt, false);
            EXPECT_EQ(run.ticks[size_t(i)].frame, expected) << "the tick of " << second;
        }
        EXPECT_EQ(run.explodeFrame, FirstFrameAfter(10, dt, true)) << "the explosion when ten seconds have passed";
        EXPECT_EQ(run.ticks.back().frame, run.explodeFrame) << "the last tick sounds with the explosion";
    }
}

TEST(Countdown, AFrameThatPassesSeveralSecondsTicksOnceForTheLowest) {
    struct Row { double before, after; int passed, second; bool fast, explode; };
    const Row rows[] = {
        {10, 9.9, 1, 10, false, false},     // the first frame after arming at 10 s
        {9.5, 9.2, 0, -1, false, false},
        {5.2, 2.6, 3, 3, true, false},      // 5, 4 and 3 at once: one fast tick
        {4.1, 3.9, 1, 4, false, false},
        {3.0, 2.99, 1, 3, true, false},
        {0.5, 0.0, 1, 0, true, true},       // reaching 0 exactly runs out
        {1.2, -3.0, 2, 0, true, true},      // 1 and the end together
        {9.0, 9.0, 0, -1, false, false},    // a paused frame
        {0.0, -0.1, 0, -1, false, true},    // armed with nothing left: the explosion, no tick
        {-30, -30.1, 0, -1, false, true},
    };
    for (const Row& r : rows) {
        TimeBombRules::Frame f = TimeBombRules::CountdownFrame(r.before, r.after);
        SCOPED_TRACE(std::to_string(r.before) + " to " + std::to_string(r.after));
        EXPECT_EQ(f.passed, r.passed);
        EXPECT_EQ(f.second, r.second);
        EXPECT_EQ(f.fast, r.fast);
        EXPECT_EQ(f.explode, r.explode);
    }
}

TEST(Countdown, TheDisplayIsMinutesAndSecondsFlooredWithTwoDigits) {
    struct Row { float t; const char* text; };
    const Row rows[] = {{10, "00:10"}, {9.99f, "00:09"}, {0.4f, "00:00"}, {65, "01:05"}, {3600, "60:00"},
                        {3650, "60:50"}, {-30, "00:00"}, {NAN, "00:00"}, {1e30f, "9999:59"}};
    for (const Row& r : rows) EXPECT_EQ(TimeBombRules::DisplayTime(r.t), r.text) << r.t;
}

TEST(Countdown, TimeStepsAreRefusedOnlyOnceALimitIsReachedOrWhileArmed) {
    struct Row { bool armed; float time, step; bool taken; };
    const Row rows[] = {
        {false, 10, 10, true}, {false, 3590, 60, true}, {false, 3650, 60, false}, {false, 3600, 1, false},
        {false, 3600, -60, true}, {false, 30, -60, true}, {false, 0, -10, false}, {false, -30, -10, false},
        {false, 0, 10, true}, {true, 10, 10, false}, {true, 10, -10, false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TimeBombRules::TakesTimeStep(r.armed, r.time, r.step), r.taken) << r.time << " + " << r.step;
    // A step down stops at 0; a step up may pass the top.
    struct After { float time, step, after; };
    for (After a : {After{30, -60, 0}, After{10, -10, 0}, After{70, -60, 10}, After{3590, 60, 3650}, After{0, 10, 10}})
        EXPECT_FLOAT_EQ(TimeBombRules::TimeAfterStep(a.time, a.step), a.after) << a.time << " + " << a.step;
    EXPECT_EQ(TimeBombRules::TimeLabel(10), "10");
    EXPECT_EQ(TimeBombRules::TimeLabel(2.5f), "2.5");
}

TEST(Dial, EachSixDegreeMarkSetsItsSecondClockwiseFromTwelve) {
    auto at = [](float degrees, int previous) {
        const float r = degrees * 3.14159265f / 180;
        return TimeBombRules::ReadDial(100 * std::cos(r), 100 * std::sin(r), previous);
    };
    struct Row { float degrees; int previous; int step; };   // degrees counter-clockwise from 3 o'clock
    const Row rows[] = {
        {1, 10, 15},     // 3 o'clock
        {-89, 10, 30},   // 6 o'clock
        {-179, 10, 45},  // 9 o'clock: a mark takes the six degrees counter-clockwise of it
        {179, 10, 46},
        {87, 10, 1},     // just clockwise of 12
        {93, 30, 0},     // the top mark, reached from 30
        {93, 59, 59},    // ... slid into from 59 keeps 59
        {93, 1, 1},      // ... and from 1 keeps 1
        {99, 0, 59},     // just counter-clockwise of the top mark
    };
    for (const Row& r : rows) EXPECT_EQ(at(r.degrees, r.previous).step, r.step) << r.degrees << " from " << r.previous;
    TimeBombRules::DialReading top = at(93, 30);
    EXPECT_EQ(top.mark, 0);
    EXPECT_EQ(top.angle, 90);
    EXPECT_FLOAT_EQ(TimeBombRules::FingerAngle(15), -90);
    EXPECT_FLOAT_EQ(TimeBombRules::FingerAngle(75), -90) << "a minute and a quarter points where a quarter does";
    EXPECT_TRUE(TimeBombRules::OnRing(50, 40, 260));
    EXPECT_FALSE(TimeBombRules::OnRing(39, 40, 260));
    EXPECT_FALSE(TimeBombRules::OnRing(261, 40, 260));
}

TEST(BombPages, NextAndPreviousGoOnePageAndStopAtTheEnds) {
    float x = 0;
    // Four bombs in a 1200-wide content, at the first page: the next is at X = −300.
    ASSERT_TRUE(TimeBombRules::NextPageX(0, 1200, 4, x));
    EXPECT_FLOAT_EQ(x, -300);
    ASSERT_TRUE(TimeBombRules::NextPageX(2.0f / 3, 1200, 4, x));
    EXPECT_FLOAT_EQ(x, -900);
    EXPECT_FALSE(TimeBombRules::NextPageX(1, 1200, 4, x)) << "no page after the last";
    EXPECT_FALSE(TimeBombRules::PreviousPageX(0, 1200, 4, x)) << "no page before the first";
    ASSERT_TRUE(TimeBombRules::PreviousPageX(1, 1200, 4, x));
    EXPECT_FLOAT_EQ(x, -600);
    // Twenty pages: the one before the last still leads to the last, never past it.
    ASSERT_TRUE(TimeBombRules::NextPageX(18.0f / 19, 2000, 20, x));
    EXPECT_FLOAT_EQ(x, -1900);
    EXPECT_FALSE(TimeBombRules::NextPageX(0, 500, 1, x)) << "a single page goes nowhere";
}
