/*
 * Finds a point by distance round a closed polyline: it measures the whole way round, then walks
 * the segments, the last leading back to the first point.
 */
#include "modes/bottle/LevelLayout.h"

#include <cmath>

namespace propbox {

BottleRules::Point PointAlong(const PathLayout& path, float t) {
    const auto& p = path.points;
    const size_t n = p.size();
    if (n == 0) return {};
    if (n == 1) return p[0];
    float total = 0;
    for (size_t i = 0; i < n; ++i) total += std::hypot(p[(i + 1) % n].x - p[i].x, p[(i + 1) % n].y - p[i].y);
    // Keeps only the fraction, so 1.25 and -0.75 both mean a quarter of the way.
    float along = (t - std::floor(t)) * total;
    for (size_t i = 0; i < n; ++i) {
        const BottleRules::Point a = p[i], b = p[(i + 1) % n];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        if (along <= len && len > 0) {
            const float k = along / len;
            return {a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
        }
        along -= len;
    }
    // Reached when all points coincide or rounding overshoots the last segment.
    return p[0];
}

}  // namespace propbox
