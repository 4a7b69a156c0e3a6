// The gun's rules without the engine: the magazine's count through a shot, a demo shot and the
// last round; the rate limit at its edge; the burst; the shake threshold.
#include <gtest/gtest.h>

#include "modes/gun/rules/GunRules.h"

using propbox::GunRules;

// The pair with one round left separates the two kinds of shot: a real one leaves 0 and reports
// the magazine emptied, a demo one leaves 1 and does not.
TEST(GunRules, AShotTakesOneRoundADemoShotNoneAndTheLastEmptiesTheMagazine) {
    struct Case { int rounds; bool demo; int left; bool emptied; };
    for (const Case& c : {Case{8, false, 7, false}, Case{1, false, 0, true}, Case{1, true, 1, false},
                          Case{5, true, 5, false}}) {
        SCOPED_TRACE(c.rounds);
        const GunRules::Shot shot = GunRules::TakeRound(c.rounds, c.demo);
        EXPECT_EQ(shot.rounds, c.left);
        EXPECT_EQ(shot.emptied, c.emptied);
    }
    EXPECT_TRUE(GunRules::Dry(0));
    EXPECT_TRUE(GunRules::Dry(-1)) << "a count below zero is dry, not a magazine to fire from";
    EXPECT_FALSE(GunRules::Dry(1));
}

TEST(GunRules, HeldFireWaitsTheFireRateExactlyAndABurstNeverFiresANegativeCount) {
    EXPECT_FALSE(GunRules::RateAllows(1.09f, 1.0f, 0.1f));
    // These values are exact in binary, so 1.5 - 1.25 equals 0.25 without rounding and the test
    // really sits on the edge. The line before falls short, with about 0.09 s against 0.1.
    EXPECT_TRUE(GunRules::RateAllows(1.5f, 1.25f, 0.25f)) << "exactly the fire rate later fires";
    EXPECT_TRUE(GunRules::RateAllows(3.0f, 1.0f, 0.1f));

    EXPECT_EQ(GunRules::BurstOf(3, 0.2f).shots, 3);
    EXPECT_FLOAT_EQ(GunRules::BurstOf(3, 0.2f).pause, 0.2f);
    EXPECT_EQ(GunRules::BurstOf(-2, 0.2f).shots, 0);
}

TEST(GunRules, AShakeFiresPastFiveGSquaredInTheScreensPlane) {
    // The squares are summed: 2² + 1² = 5 stays still, 2² + 1.01² = 5.0201 fires. Squaring drops
    // the sign, so -3 gives 9 and fires too.
    EXPECT_FALSE(GunRules::IsShake(2.0f, 1.0f)) << "exactly 5 g² does not";
    EXPECT_TRUE(GunRules::IsShake(2.0f, 1.01f));
    EXPECT_TRUE(GunRules::IsShake(-3.0f, 0.0f));
    EXPECT_FALSE(GunRules::IsShake(0.0f, -1.0f)) << "gravity alone does not";
}
