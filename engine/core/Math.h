// Math.h — small value types of the engine: vectors, quaternion, colour, rectangle, 4×4 matrix.
// Conventions: right-handed x right / y up / z forward for world space; rotations in degrees
// at the API, applied z, then x, then y (so a 2D turn is a rotation about z).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

namespace Mathf {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// The length at or below which Normalized on a vector gives up and returns zero.
inline constexpr float Epsilon = 1e-6f;
// NaN fails both comparisons and comes back as NaN.
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t outside 0 to 1 stops at an end; LerpUnclamped carries on past it, so (0, 10, 1.2) gives 12
// there and 10 here.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The inverse of Lerp, with equal ends giving 0 to avoid dividing by zero. The ends may be in
// falling order: (10, 0, 5) gives 0.5.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Moves `current` towards `target` by at most `maxDelta`, stopping exactly at `target`.
inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and jitter around it: from 5 to 8 in steps of
    // 2 gives 7, then 8.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// The tolerance is absolute, not relative, so pass a larger eps for large values: near 1000
// neighbouring floats already differ by more than the default.
inline bool Approximately(float a, float b, float eps = 1e-5f) { return std::fabs(a - b) <= eps; }
}  // namespace Mathf

// Plain value, passed by copy and zero by default. Division does not check for a zero divisor.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison; computed values usually want a tolerance instead.
    bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Spares the square root when lengths are merely compared; compare with the squared limit.
    float SqrMagnitude() const { return x * x + y * y; }
    // A vector too short to have a reliable direction gives zero rather than huge or NaN
    // components, so callers can test the result for zero.
    Vector2 Normalized() const { float m = Magnitude(); return m > Mathf::Epsilon ? *this / m : Vector2{}; }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

// Also takes 2D values: z defaults to 0 and a Vector2 converts silently, while going back drops z
// and so has to be written out.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    explicit operator Vector2() const { return {x, y}; }
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3&) const = default;
    // Indexes 0, 1 and 2 are x, y and z; there is no range check, and other values also land on z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const { float m = Magnitude(); return m > Mathf::Epsilon ? *this / m : Vector3{}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping the arguments flips the sign: x cross y is z, y cross x is -z.
    // The length is 0 for parallel vectors, which LookRotation tests for.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    // Lets t run outside 0 to 1, for motions that overshoot their end.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
};
inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation stored as axis times sin(half angle) in x, y, z and cos(half angle) in w. The default
// is no rotation. Rotating a vector assumes unit length; normalize after long chains of products,
// where rounding builds up.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // The right factor acts first: (a * b) * v equals a * (b * v), so swapping factors generally
    // changes the result.
    Quaternion operator*(const Quaternion& q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same as q·v·q⁻¹ for a unit quaternion with two cross products. For 90° about z and
    // v = (1, 0, 0): t = (0, 1.414, 0), t·w = (0, 1, 0) and the last cross product is (-1, 0, 0),
    // which sum to (0, 1, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // Compares components, so q and -q differ here although they turn alike; Angle treats them as
    // equal.
    bool operator==(const Quaternion&) const = default;
    Quaternion Inverse() const {
        // Dividing by the squared length makes this right for quaternions that are not of unit
        // length as well; all zeros gives the identity.
        float n = x * x + y * y + z * z + w * w;
        if (n <= 0) return Identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    Quaternion Normalized() const {
        float n = std::sqrt(x * x + y * y + z * z + w * w);
        // All zeros has no direction to keep, so it becomes no rotation.
        return n > 0 ? Quaternion{x / n, y / n, z / n, w / n} : Identity();
    }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.Normalized();
        // Half the angle, because rotating a vector applies the quaternion twice. 90° about z
        // gives (0, 0, 0.707, 0.707).
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        // Read from right to left; EulerAngles is derived from this exact order, so the two must
        // change together.
        return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    // Euler angles in degrees, each in [0, 360), that Euler() turns back into this rotation.
    Vector3 EulerAngles() const;
    // Turns at an even rate from a to b, with t clamped to 0 to 1 and the result of unit length.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The rotation that takes the z axis to forward, keeping y as near to up as it can. A zero
    // forward gives the identity.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    static float Angle(const Quaternion& a, const Quaternion& b) {
        // The absolute value makes q and -q count as one rotation, and the cap keeps acos in its
        // domain when rounding exceeds 1.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // The dot product is the cosine of half the angle, hence the factor 2; results run from 0
        // to 180. Angles under about 0.16° are reported as 0, as acos is mostly rounding noise
        // there.
        return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
};

// Channels are floats, nominally 0 to 1 but not clamped, so products and sums may leave that
// range. The default is opaque white, which leaves a colour unchanged when multiplied.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Blends the four channels separately, alpha included, without premultiplying.
    static Color Lerp(Color p, Color q, float t) {
        t = Mathf::Clamp01(t);
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA"; anything else gives opaque magenta so a typo is visible.
    static Color Hex(const char* text);
    // Divides by 255, not 256, so that 255 maps to exactly 1.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Works with either y direction, since it speaks of minimum and maximum, not top and bottom. Width
// and height should not be negative: Contains would then be false for every point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y is the minimum corner
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    bool operator==(const Rect&) const = default;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    // Edges count as inside, so a point on the shared edge of two neighbours is in both.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that merely touch do not overlap. One from x = 0 to 10
        // and one starting at x = 10 give false.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
};

// Column-major affine matrix; m[col * 4 + row].
struct Matrix4x4 {
    // Identity by default; InverseAffine returns this for a matrix it cannot invert. The
    // translation sits in m[12] to m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Treats p as having a fourth component of 1, so the translation applies. The bottom row is
    // ignored, with no perspective divide.
    Vector3 MultiplyPoint(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    // Leaves the translation out, for directions and offsets. Scale still applies, so a unit
    // vector may come back with another length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    Vector3 Translation() const { return {m[12], m[13], m[14]}; }
    // Relies on the bottom row being 0, 0, 0, 1, so it does not suit projection matrices.
    Matrix4x4 InverseAffine() const;
};

}  // namespace engine
