// SaberRules.h — the light saber's arithmetic, apart from the engine: how long the energy meter
// lasts, where the colour bar is read, how a spin slows down, when a swing may sound again and
// how strong a shake or a drag swings. Standard library only.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace propbox::saber_rules {

// Seconds a lit blade takes to empty a meter at `fill` (0–1) when a full one lasts
// `energyTime` seconds.
inline float DrainSeconds(float fill, float energyTime) {
    return std::max(0.0f, std::clamp(fill, 0.0f, 1.0f) * energyTime);
}

// The pixel index for a fraction `t` (0–1) of a picture `size` pixels long: t × size rounded
// to the nearest whole number, halves to the even neighbour. t = 1 gives `size` itself.
inline int SampleIndex(float t, int size) {
    t = std::clamp(t, 0.0f, 1.0f);
    return int(std::nearbyint(double(t) * double(size)));   // the default mode: halves to even
}

// An index the picture does not have (size and beyond, or below 0) read by its edge rule:
// clamped to the last pixel, or wrapped round.
inline int EdgeIndex(int index, int size, bool wrap) {
    if (size <= 0) return 0;
    if (wrap) return ((index % size) + size) % size;
    return std::clamp(index, 0, size - 1);
}

// One frame of a released spin: the speed's magnitude falls by `damping` × dt, stopping at 0
// and keeping its sign.
inline float Damp(float velocity, float damping, float dt) {
    float m = std::max(0.0f, std::fabs(velocity) - damping * dt);
    return velocity < 0 ? -m : m;
}

// A swing sounds at most once per kInterval (a quarter second).
class SwingGate {
public:
    static constexpr float kInterval = 0.25f;
    bool TryOpen(double now) {
        if (hasLast_ && now - last_ < double(kInterval)) return false;
        last_ = now;
        hasLast_ = true;
        return true;
    }
private:
    double last_ = 0;
    bool hasLast_ = false;
};

// A sideways shake swings once the acceleration in the screen's plane passes 2.24 g
// (x² + y² above 5 g², gravity included, as the shake-to-fire test of the guns).
inline constexpr float kShakeG2 = 5.0f;
inline bool IsShake(float ax, float ay) { return ax * ax + ay * ay > kShakeG2; }
// Strength 0.4 at the threshold, 1 from 4 g.
inline float ShakeStrength(float ax, float ay) {
    float g = std::sqrt(ax * ax + ay * ay), at = std::sqrt(kShakeG2);
    return std::clamp(0.4f + 0.6f * (g - at) / (4.0f - at), 0.4f, 1.0f);
}

// A drag across the screen swings once the finger moves faster than this (canvas units per
// second, about two screen widths a second); strength grows to 1 at three times that.
inline constexpr float kDragSwingSpeed = 2000.0f;
inline bool IsFastDrag(float speed) { return speed > kDragSwingSpeed; }
inline float DragStrength(float speed) {
    return std::clamp(0.3f + 0.7f * (speed - kDragSwingSpeed) / (2 * kDragSwingSpeed), 0.3f, 1.0f);
}

// The swing's envelope over its time `t` (seconds) for a swing of `length` seconds: up fast over
// the first fifth, then back down, 0 outside.
inline float SwingEnvelope(float t, float length) {
    if (t <= 0 || t >= length || length <= 0) return 0;
    float rise = 0.2f * length;
    if (t < rise) return t / rise;
    float u = (t - rise) / (length - rise);
    return (1 - u) * (1 - u);
}

// A seamless loop played `ratio` times faster (higher): resampled to a whole number of samples,
// round(size / ratio), reading across the seam so that the result loops without a seam too.
inline std::vector<float> PitchLoop(const std::vector<float>& loop, float ratio) {
    std::vector<float> out;
    const size_t n = loop.size();
    if (n == 0 || !(ratio > 0)) return out;
    const size_t m = std::max<size_t>(1, size_t(std::llround(double(n) / double(ratio))));
    out.resize(m);
    const double step = double(n) / double(m);
    for (size_t i = 0; i < m; ++i) {
        const double at = double(i) * step;
        const size_t k = size_t(at) % n;
        const float f = float(at - std::floor(at));
        out[i] = loop[k] + (loop[(k + 1) % n] - loop[k]) * f;
    }
    return out;
}

}  // namespace propbox::saber_rules
