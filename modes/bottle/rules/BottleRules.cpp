/*
 * Plain arithmetic for levels, paths and contacts; the functions keep no state between calls, and
 * the only randomness comes through the `range` callback. A path is a closed ring of points, so
 * indices wrap with a modulo, and path positions and angles are returned to the caller rather than
 * stored. The two contact tests share one scale, a fraction of the segment or -1, so their results
 * can be compared to find the earliest hit.
 */
#include "modes/bottle/rules/BottleRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "modes/bottle/rules/BottleType.h"

namespace propbox {

namespace {
using P = BottleRules::Point;
float Distance(P a, P b) { return std::hypot(a.x - b.x, a.y - b.y); }
// Positive when b lies counterclockwise of a with y up, negative when clockwise, zero when
// parallel.
float Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
P Sub(P a, P b) { return {a.x - b.x, a.y - b.y}; }
}  // namespace

int BottleRules::ReplayLevelIndex(int maxLevel, const std::function<int(int lo, int hi)>& range) {
    if (maxLevel < kMinReplayMaxLevel) return 0;
    // Handled apart because the draw below would have the empty range [6, 6).
    if (maxLevel == kMinReplayMaxLevel) return kMinReplayMaxLevel - 1;
    // 6 is never a multiple of 5, so the loop ends.
    int r = range(kMinReplayMaxLevel, maxLevel);
    while (r % 5 == 0) r = range(kMinReplayMaxLevel, maxLevel);
    // Numbers count from 1, indices from 0: with maxLevel 12, a draw of 10 is repeated and 11
    // gives index 10.
    return r - 1;
}

int BottleRules::NextLevelIndex(int current, int maxLevel, const std::function<int(int lo, int hi)>& range) {
    return current < maxLevel ? current + 1 : ReplayLevelIndex(maxLevel, range);
}

int BottleRules::NextPoint(int index, int count, bool forward) {
    if (count <= 0) return 0;
    // Adding `count` first keeps the remainder from going negative: index 0 of 4 going forward
    // gives 3.
    return forward ? (index - 1 + count) % count : (index + 1) % count;
}

int BottleRules::FirstPoint(const Point* points, int count, Point bottle, bool forward, FrameType frame) {
    if (count <= 0) return 0;
    int nearest = 0;
    float best = Distance(points[0], bottle);
    for (int i = 1; i < count; ++i) {
        float d = Distance(points[i], bottle);
        // Strict comparison, so equally near points resolve to the lowest index.
        if (d < best) best = d, nearest = i;
    }
    const int ahead = NextPoint(nearest, count, forward);
    const int behind = NextPoint(nearest, count, !forward);
    const float toAhead = Distance(bottle, points[ahead]);
    // With points 4 apart and the bottle 1 past the nearest, 3 <= 4 sends it ahead instead of
    // back.
    if (frame == FrameType::square) return toAhead <= Distance(points[nearest], points[ahead]) ? ahead : nearest;
    const float toBehind = Distance(bottle, points[behind]);
    if (toAhead < toBehind) return ahead;
    if (toAhead == toBehind) return forward ? ahead : nearest;
    return nearest;
}

BottleRules::Point BottleRules::MoveTowards(Point from, Point to, float maxStep) {
    const float d = Distance(from, to);
    // Landing exactly on `to` prevents overshoot, and the zero test keeps the division below
    // defined even for a negative step.
    if (d <= maxStep || d == 0) return to;
    const float k = maxStep / d;
    return {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
}

float BottleRules::TurnTowards(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    // The result is not wrapped: 350 to 10 at t 0.5 has delta 20 and gives 360.
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

float BottleRules::ClosestToLine(const Point* points, int count, float lineX, float low, float high) {
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i) {
        Point a = points[i], b = points[(i + 1) % count];
        // The part of a→b between the two heights.
        float t0 = 0, t1 = 1;
        // A level edge would divide by zero below, so it is either wholly in the band or skipped.
        if (a.y == b.y) {
            if (a.y < low || a.y > high) continue;
        } else {
            float ta = (low - a.y) / (b.y - a.y), tb = (high - a.y) / (b.y - a.y);
            // A descending edge meets `high` before `low`; ordering the two makes the clipping
            // work both ways.
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 > t1) continue;
        }
        const float x0 = a.x + (b.x - a.x) * t0 - lineX, x1 = a.x + (b.x - a.x) * t1 - lineX;
        // x runs linearly along the part: it crosses the line, or is closest at an end.
        best = std::min(best, (x0 <= 0) != (x1 <= 0) ? 0.0f : std::min(std::fabs(x0), std::fabs(x1)));
    }
    return best;
}

float BottleRules::SegmentCircle(Point a, Point b, Point centre, float radius) {
    const P d = Sub(b, a), f = Sub(a, centre);
    const float c = f.x * f.x + f.y * f.y - radius * radius;
    if (c <= 0) return 0;
    const float A = d.x * d.x + d.y * d.y;
    if (A == 0) return -1;
    const float B = 2 * (f.x * d.x + f.y * d.y);
    // Solves |f + t·d| = radius. From (0,0) to (0,4) with centre (0,3) and radius 1: c 8, A 16, B
    // -24, disc 64, so t is 0.5.
    const float disc = B * B - 4 * A * c;
    if (disc < 0) return -1;
    // The smaller root is the entry; a start outside a disc that lies behind gives a negative one,
    // which is rejected.
    const float t = (-B - std::sqrt(disc)) / (2 * A);
    return t >= 0 && t <= 1 ? t : -1;
}

float BottleRules::SegmentQuad(Point a, Point b, const Point quad[4]) {
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        // An inside point is on the same side of all four edges, whichever way the corners run, so
        // mixed signs mean outside.
        float c = Cross(Sub(quad[(i + 1) % 4], quad[i]), Sub(a, quad[i]));
        pos |= c > 0;
        neg |= c < 0;
    }
    if (!(pos && neg)) return 0;   // a is inside (or on an edge)
    const P d = Sub(b, a);
    float first = -1;
    for (int i = 0; i < 4; ++i) {
        const P p = quad[i], e = Sub(quad[(i + 1) % 4], quad[i]);
        const float denom = Cross(d, e);
        if (denom == 0) continue;   // parallel: the crossing is found on a neighbouring edge
        const P ap = Sub(p, a);
        // Solves a + t·d = p + u·e: t runs along the path, u along the edge, and both must lie in
        // 0..1.
        const float t = Cross(ap, e) / denom, u = Cross(ap, d) / denom;
        // Edges come in corner order, not hit order, so the smallest t is kept.
        if (t >= 0 && t <= 1 && u >= 0 && u <= 1 && (first < 0 || t < first)) first = t;
    }
    return first;
}

}  // namespace propbox
