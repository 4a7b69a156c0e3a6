// The bottle shooter's rules without the engine: streak points, the level after a cleared one,
// a bottle's first point on its path, turning, and where a projectile's path meets a target.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>

#include "modes/bottle/rules/BottleRules.h"
#include "modes/bottle/rules/BottleType.h"

using namespace propbox;
using P = BottleRules::Point;

TEST(BottleRules, AStreakScoresOneOneTwoThreeFourAndAMissStartsItAgain) {
    int score = 0, streak = 0, reward = 0;
    // One point is counted, the streak grows, and then the reward for the new streak is added.
    // Rewards of 0, 0, 1, 2, 3 on top of five single points give the totals 1, 2, 4, 7, 11.
    auto hit = [&] {
        score += 1;
        streak += 1;
        reward = BottleRules::StreakReward(streak, reward);
        score += reward;
    };
    std::vector<int> scores;
    for (int i = 0; i < 5; ++i) hit(), scores.push_back(score);
    EXPECT_EQ(scores, (std::vector<int>{1, 2, 4, 7, 11}));
    // A miss asks for the reward of streak 0, which clears the one carried along, so the next hit
    // adds just 1 to 11.
    streak = 0, reward = BottleRules::StreakReward(0, reward);
    hit();
    EXPECT_EQ(score, 12);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(BottleRules::PointsOfHit(n), n < 3 ? 1 : n - 1) << n;
}

TEST(BottleRules, AfterTheLastLevelOnlyLevelsFromTheSixthOnThatAreNoBossAndNotTheLastAreReplayed) {
    std::mt19937 rng(7);
    // The rules ask for a range whose upper end is left out, while uniform_int_distribution
    // includes it, hence hi - 1; lo must be below hi.
    auto range = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi - 1)(rng); };
    struct Case { int maxLevel; std::set<int> indices; };
    // Indices count from 0 and level numbers from 1. For maxLevel 11 the numbers 6 to 10 without
    // the boss number 10 leave 6 to 9, which are the indices 5 to 8.
    const Case cases[] = {
        {19, {5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 17}},   // numbers 6..18 but 10 and 15
        {11, {5, 6, 7, 8}},
        {7, {5}},
        {6, {5}},                                        // r is 6 when maxLevel is 6
        {3, {0}},                                        // too short to replay: from the first again
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        // With at most 11 possible results, 2000 draws reach each of them almost surely, so
        // comparing the sets shows both that no other index is drawn and that none is left out.
        for (int i = 0; i < 2000; ++i) seen.insert(BottleRules::ReplayLevelIndex(c.maxLevel, range));
        EXPECT_EQ(seen, c.indices) << "maxLevel " << c.maxLevel;
    }
    EXPECT_EQ(BottleRules::NextLevelIndex(3, 19, range), 4);
    EXPECT_TRUE(BottleRules::IsBossNumber(20));
    EXPECT_FALSE(BottleRules::IsBossNumber(0));
}

TEST(BottleRules, TheFirstPointIsTheNearestOrItsNeighbourOnTheWay) {
    // A square path counter-clockwise from the bottom left, and a rhombus from the bottom.
    const P square[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const P rhombus[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    struct Case { const char* what; const P* path; FrameType frame; P bottle; bool forward; int first; };
    // For the rhombus at (0.3, -0.8) point 0 is nearest; of its neighbours point 1 is 1.06 away
    // and point 3 is 1.53, so the bottle is past point 0 and starts for 1. Mirrored at -0.3 it has
    // yet to reach point 0.
    const Case cases[] = {
        {"on a point of a square: its successor lies within a segment", square, FrameType::square, {0, 0}, false, 1},
        {"on a point, travelling the other way", square, FrameType::square, {0, 0}, true, 3},
        {"mid-segment near its end: that end", square, FrameType::square, {1.6f, 0}, false, 1},
        {"past a corner, off the next segment's side: the corner", square, FrameType::square, {2.3f, -0.5f}, false, 1},
        {"just after a corner on the way on: the next point", square, FrameType::square, {2, 0.2f}, false, 2},
        {"rhombus: closer to the point ahead", rhombus, FrameType::rhombus, {0.3f, -0.8f}, false, 1},
        {"rhombus: closer to the point behind", rhombus, FrameType::rhombus, {-0.3f, -0.8f}, false, 0},
        {"rhombus tie going forward: ahead", rhombus, FrameType::rhombus, {0, -1}, true, 3},
        {"rhombus tie going backward: the nearest", rhombus, FrameType::rhombus, {0, -1}, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BottleRules::FirstPoint(c.path, 4, c.bottle, c.forward, c.frame), c.first) << c.what;
    EXPECT_EQ(BottleRules::FirstPoint(square, 0, {1, 1}, false, FrameType::square), 0);
    // Forward counts the indices down and backward counts them up, both wrapping round at the
    // ends.
    EXPECT_EQ(BottleRules::NextPoint(0, 4, true), 3);
    EXPECT_EQ(BottleRules::NextPoint(3, 4, false), 0);
}

TEST(BottleRules, BottlesMoveAtMostTheirStepAndTurnTheShorterWayRound) {
    P at = BottleRules::MoveTowards({0, 0}, {3, 4}, 1);
    EXPECT_FLOAT_EQ(at.x, 0.6f);
    EXPECT_FLOAT_EQ(at.y, 0.8f);
    at = BottleRules::MoveTowards({2.9f, 4}, {3, 4}, 1);
    EXPECT_FLOAT_EQ(at.x, 3);   // arrives exactly when closer than a step
    // From 170 to -170 is 20 degrees through 180, and half of that is 10. The result is not
    // wrapped into one range: the opposite turn ends at -180.
    EXPECT_FLOAT_EQ(BottleRules::TurnTowards(170, -170, 0.5f), 180);
    EXPECT_FLOAT_EQ(BottleRules::TurnTowards(-170, 170, 0.5f), -180);
    EXPECT_FLOAT_EQ(BottleRules::TurnTowards(10, 90, 2), 90);   // the factor is clamped to 1
    EXPECT_FLOAT_EQ(BottleRules::TurnTowards(10, 90, 0), 10);
}

// The result is the fraction of the path at first touch, or -1 when there is none, so a 0 is a hit
// at the very start and no miss. In the first check the edge lies at y -0.3, 1.7 units along a
// path of 4.
TEST(BottleRules, APathMeetsATargetWhereItFirstTouchesItAndNeverPassesThroughUnseen) {
    // A fast shot: four units a frame against a bottle of radius 0.3.
    EXPECT_NEAR(BottleRules::SegmentCircle({0, -2}, {0, 2}, {0, 0}, 0.3f), 1.7f / 4, 1e-5);
    EXPECT_FLOAT_EQ(BottleRules::SegmentCircle({0, 0.1f}, {0, 2}, {0, 0}, 0.3f), 0);   // starts inside
    EXPECT_EQ(BottleRules::SegmentCircle({0.5f, -2}, {0.5f, 2}, {0, 0}, 0.3f), -1);    // passes beside it
    EXPECT_EQ(BottleRules::SegmentCircle({0, -2}, {0, -1}, {0, 0}, 0.3f), -1);         // stops short
    const P wall[4] = {{-3, 4}, {3, 4}, {3, 5}, {-3, 5}};
    EXPECT_NEAR(BottleRules::SegmentQuad({0, 0}, {0, 8}, wall), 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(BottleRules::SegmentQuad({0, 4.5f}, {0, 8}, wall), 0);
    EXPECT_EQ(BottleRules::SegmentQuad({0, 0}, {0, 3}, wall), -1);
}

TEST(BottleRules, APathsClosestApproachToTheLineOfFireCountsOnlyItsPartBetweenTheHeights) {
    const P square[4] = {{-2, 0}, {-0.5f, 0}, {-0.5f, 2}, {-2, 2}};   // 0.5 left of the line
    const P crossing[4] = {{-1, 0}, {1, 0}, {1, 2}, {-1, 2}};
    const P slanted[2] = {{-2, -3}, {2, 1}};                           // crosses x 0 at y -1
    const float inf = std::numeric_limits<float>::infinity();
    // A path with no part between the heights gives infinity, which loses any search for the
    // smallest distance. From 1.9 up the sides of crossing are 1 away, but its top edge at y 2
    // meets the line, hence 0.
    struct Case {
        const char* name;
        const P* path;
        int count;
        float low, high, expected;
    } cases[] = {
        {"beside the line", square, 4, -2, 4, 0.5f},
        {"across it", crossing, 4, -2, 4, 0},
        {"across it, on its top edge only", crossing, 4, 1.9f, 4, 0},
        {"across it below the heights", slanted, 2, 0, 4, 1},   // from y 0 up it lies right of x 1
        {"across it within them", slanted, 2, -2, 0, 0},
        {"wholly above them", square, 4, 5, 6, inf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(BottleRules::ClosestToLine(c.path, c.count, 0, c.low, c.high), c.expected);
    }
}
