/*
 * Checks the arithmetic behind the saber mode with plain numbers, without booting a scene: meter
 * time, picture sampling, spin damping, swing timing and strength, and the pitching of a loop. The
 * rules are free functions whose results depend on their arguments, except for the swing gate,
 * which remembers when it last opened. Sampling takes two steps, as a position is first turned
 * into an index that may lie one past the end, and the edge rule then brings it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "modes/saber/rules/SaberRules.h"

using namespace propbox::saber_rules;

TEST(SaberRules, TheMeterLastsItsFillTimesTheEnergyTime) {
    EXPECT_FLOAT_EQ(DrainSeconds(1, 10), 10);
    EXPECT_FLOAT_EQ(DrainSeconds(0.6f, 10), 6);
    EXPECT_FLOAT_EQ(DrainSeconds(0, 10), 0) << "an empty meter runs out at once";
    EXPECT_FLOAT_EQ(DrainSeconds(1.5f, 10), 10) << "a fill past full counts as full";
}

TEST(SaberRules, APictureIsReadAtTheNearestPixelWithHalvesToTheEvenOne) {
    struct Case { float t; int size, index; };
    // The position is held to 0..1, multiplied by the size and rounded, with halves going to the
    // even number: 0.5 * 3 = 1.5 gives 2, and 0.5 * 5 = 2.5 also gives 2. A position of 1 gives
    // the size itself, one past the last pixel.
    for (Case c : {Case{0.5f, 256, 128}, Case{1.0f, 256, 256}, Case{0.0f, 256, 0}, Case{0.5f, 3, 2},
                   Case{0.5f, 5, 2}, Case{0.25f, 6, 2}, Case{0.75f, 6, 4}, Case{0.1f, 10, 1}, Case{-1, 8, 0},
                   Case{2, 8, 8}})
        EXPECT_EQ(SampleIndex(c.t, c.size), c.index) << c.t << " of " << c.size;
}

TEST(SaberRules, AnIndexPastThePictureFollowsItsEdgeRule) {
    EXPECT_EQ(EdgeIndex(256, 256, false), 255) << "clamped to the last pixel";
    EXPECT_EQ(EdgeIndex(-1, 256, false), 0);
    EXPECT_EQ(EdgeIndex(256, 256, true), 0) << "wrapped round";
    EXPECT_EQ(EdgeIndex(-1, 256, true), 255);
    EXPECT_EQ(EdgeIndex(17, 256, true), 17);
}

TEST(SaberRules, AReleasedSpinSlowsByTheDampingAndStopsAtZeroKeepingItsSign) {
    // Damping 60 over a sixtieth of a second takes 1 off the speed, so 12 reaches zero in 12
    // frames from either side. The cap of 100 frames ends the loop if it never does.
    for (float start : {12.0f, -12.0f}) {
        float v = start;
        int frames = 0;
        while (v != 0 && frames < 100) {
            float before = v;
            v = Damp(v, 60, 1.0f / 60);
            EXPECT_NEAR(std::fabs(before) - std::fabs(v), 1.0f, 1e-4f);
            EXPECT_TRUE(v == 0 || (v > 0) == (start > 0));
            ++frames;
        }
        EXPECT_EQ(frames, 12) << start;
    }
    EXPECT_EQ(Damp(0.5f, 60, 1.0f / 60), 0.0f) << "stops at 0 rather than turning back";
}

TEST(SaberRules, ASwingMaySoundAgainOnlyAQuarterSecondAfterTheLast) {
    SwingGate gate;
    EXPECT_TRUE(gate.TryOpen(10.0));
    EXPECT_FALSE(gate.TryOpen(10.1));
    EXPECT_FALSE(gate.TryOpen(10.249));
    EXPECT_TRUE(gate.TryOpen(10.25));
    // 10.3 is 0.3 after the first swing but only 0.05 after the second, so this fails if the gate
    // keeps the older time.
    EXPECT_FALSE(gate.TryOpen(10.3)) << "measured from the last swing that sounded";
}

TEST(SaberRules, AShakeIsPastTwoAndAQuarterGAndADragPastTwoScreenWidthsASecond) {
    EXPECT_FALSE(IsShake(0, -1)) << "the phone held still";
    // The length of (2, -1) is about 2.24, just short of the limit, while (3, -1) comes to about
    // 3.16.
    EXPECT_FALSE(IsShake(2.0f, -1));
    EXPECT_TRUE(IsShake(3.0f, -1));
    EXPECT_LT(ShakeStrength(2.3f, 0), ShakeStrength(3.5f, 0));
    EXPECT_FLOAT_EQ(ShakeStrength(6, 0), 1);
    EXPECT_FALSE(IsFastDrag(1500));
    EXPECT_TRUE(IsFastDrag(2500));
    EXPECT_LT(DragStrength(2500), DragStrength(5000));
    EXPECT_FLOAT_EQ(SwingEnvelope(0, 0.45f), 0);
    EXPECT_FLOAT_EQ(SwingEnvelope(0.09f, 0.45f), 1) << "the swing peaks early";
    EXPECT_FLOAT_EQ(SwingEnvelope(0.45f, 0.45f), 0);
}

TEST(SaberRules, APitchedLoopStillLoopsWithoutASeam) {
    // A loop of exactly 12 periods of a sine, played a fifth higher.
    const int n = 4800;
    std::vector<float> loop(n);
    // Twelve whole periods fit in 4800 samples, so the end runs straight into the start. At 1.5
    // times the speed 4800 / 1.5 = 3200 samples remain.
    for (int i = 0; i < n; ++i) loop[size_t(i)] = std::sin(2 * 3.14159265f * 12 * float(i) / float(n));
    std::vector<float> up = PitchLoop(loop, 1.5f);
    ASSERT_EQ(up.size(), 3200u);
    float step = 0;
    for (size_t i = 1; i < up.size(); ++i) step = std::max(step, std::fabs(up[i] - up[i - 1]));
    EXPECT_LE(std::fabs(up.front() - up.back()), step * 1.01f) << "the join moves no more than the wave does";
    // Still twelve periods: twelve rising zero crossings.
    int rising = 0;
    for (size_t i = 1; i < up.size(); ++i) rising += up[i - 1] < 0 && up[i] >= 0;
    // The sine starts at zero, so one rising crossing can fall between the last sample and the
    // first, where the loop above doesn't look.
    EXPECT_EQ(rising + (up.back() < 0 && up.front() >= 0), 12);
    EXPECT_TRUE(PitchLoop({}, 1.5f).empty());
}
