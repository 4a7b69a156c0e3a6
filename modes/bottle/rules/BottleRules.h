// BottleRules.h — the bottle shooter's decisions with the standard library only: streak
// scoring, the level after a cleared one, a bottle's first point and travel along its path,
// and where a projectile's path between two frames first touches a bottle or a wall.
#pragma once

#include <cstdint>
#include <functional>

namespace propbox {

enum class FrameType : int32_t;

struct BottleRules {
    struct Point {
        float x = 0, y = 0;
    };

    // ---- score and streak
    // Streaks of three hits and more earn a bonus that grows by one with each hit: the reward
    // after a hit that makes the streak `streak`, given the reward before it.
    static int StreakReward(int streak, int previousReward) { return streak >= 3 ? previousReward + 1 : 0; }
    // What hit `n` (from 1) of an unbroken streak adds to the score: 1, 1, 2, 3, 4, …
    static int PointsOfHit(int n) { return n >= 3 ? n - 1 : 1; }

    // ---- levels
    // The shortest level list the replay after the last level draws from.
    static constexpr int kMinReplayMaxLevel = 6;
    // After the last level: a level number r drawn from 6 ≤ r < maxLevel (6 when maxLevel is 6),
    // drawn again while it is a multiple of 5, gives the level index r − 1. `range(lo, hi)`
    // draws uniformly from [lo, hi). A list too short to hold the replay levels
    // (maxLevel < 6) starts again at the first level.
    static int ReplayLevelIndex(int maxLevel, const std::function<int(int lo, int hi)>& range);
    // The level that follows a cleared `current`: the next one, or a replay after the last.
    static int NextLevelIndex(int current, int maxLevel, const std::function<int(int lo, int hi)>& range);
    static bool IsBossNumber(int levelNumber) { return levelNumber > 0 && levelNumber % 5 == 0; }

    // ---- paths
    // The point a bottle at `bottle` heads for first on the closed path of `count` world
    // points: the nearest point, or its neighbour in the travel direction when the bottle
    // already lies on the way to it (square paths: within one segment of it; rhombus paths:
    // closer to it than to the point behind, ties going ahead only when `forward`).
    // `forward` travels towards lower indices. 0 for an empty path.
    static int FirstPoint(const Point* points, int count, Point bottle, bool forward, FrameType frame);
    // The index after `index` in the travel direction, wrapping round.
    static int NextPoint(int index, int count, bool forward);
    // `from` moved straight towards `to` by at most `maxStep`, landing on it when closer.
    static Point MoveTowards(Point from, Point to, float maxStep);
    // The angle `t` (0..1) of the way from `from` to `to` degrees, along the shorter way round.
    static float TurnTowards(float from, float to, float t);

    // How close the closed path through `count` points comes to the vertical line at `lineX`,
    // counting only its parts between heights `low` and `high`; infinity when none lies there.
    static float ClosestToLine(const Point* points, int count, float lineX, float low, float high);

    // ---- contacts
    // The fraction (0..1) of the segment a→b at which it first touches the disc (centre, r);
    // 0 when a is inside; −1 when it never does.
    static float SegmentCircle(Point a, Point b, Point centre, float radius);
    // The same with a convex quadrilateral (corners in order round it).
    static float SegmentQuad(Point a, Point b, const Point quad[4]);
};

}  // namespace propbox
