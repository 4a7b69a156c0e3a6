// The stun gun's charge without the engine: a ten-second charge of 1/60 s frames ends on the
// 600th step, the meter's share and its colours at their edges, the haptic ticks' spacing.
#include <gtest/gtest.h>

#include "modes/stungun/rules/StunGunRules.h"

using propbox::StunGunRules;

TEST(StunGunRules, TenSecondsOfSixtiethsAreSpentOnTheSixHundredthStep) {
    float power = 10;
    int steps = 0;
    for (bool spent = false; !spent && steps < 1000; ++steps) {
        const StunGunRules::Step s = StunGunRules::Discharge(power, 1.0f / 60);
        power = s.power;
        spent = s.spent;
    }
    EXPECT_EQ(steps, 600);
    EXPECT_EQ(power, 0) << "a spent charge is 0, not a rounding residue";
    EXPECT_TRUE(StunGunRules::Discharge(0.5f, 1).spent) << "a long frame spends what is left";
}

TEST(StunGunRules, TheMeterShowsTheShareLeftAmberUnderThirtyAndRedUnderTenPercent) {
    EXPECT_FLOAT_EQ(StunGunRules::MeterFill(2.5f, 10), 0.25f);
    EXPECT_FLOAT_EQ(StunGunRules::MeterFill(12, 10), 1);
    EXPECT_FLOAT_EQ(StunGunRules::MeterFill(5, 0), 0) << "no charge to draw on shows an empty meter";
    using Meter = StunGunRules::Meter;
    struct Case { float fill; Meter level; };
    for (const Case& c : {Case{1, Meter::Charged}, Case{0.3f, Meter::Charged}, Case{0.29f, Meter::Low},
                          Case{0.1f, Meter::Low}, Case{0.09f, Meter::Critical}, Case{0, Meter::Critical}}) {
        SCOPED_TRACE(c.fill);
        EXPECT_EQ(StunGunRules::MeterLevel(c.fill), c.level);
    }
}

TEST(StunGunRules, HapticTicksComeMoreThanHalfASecondApart) {
    EXPECT_FALSE(StunGunRules::TickDue(1.5f, 1.0f));
    EXPECT_TRUE(StunGunRules::TickDue(1.51f, 1.0f));
}
