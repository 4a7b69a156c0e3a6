/*
 * Holds the longer calculations behind the value types: conversions between rotations, angles and
 * matrices, colour parsing, and matrix product and inverse. The functions share no state and
 * return new values. Degenerate input gets a fixed fallback, such as the identity or magenta,
 * instead of a division by nearly zero or an error.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
float WrapDegrees(float d) {
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 on the next line. A tiny
    // negative angle can round up to 360 itself; the last check turns that, and values just below
    // 360, into 0.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
}  // namespace

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz. Read from the rotation matrix.
    Quaternion q = Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m12 = 2 * (yz - wx);   // row 1, col 2
    // Rounding can push the value slightly past 1, where asin would return NaN.
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Near x = ±90° the y and z turns share one axis and the usual terms shrink towards 0. The
    // other branch therefore sets z to 0 and puts the whole turn into y: Euler(90, 30, 10) reads
    // back as about (90, 20, 0).
    if (std::fabs(sx) < 0.9999f) {
        float m02 = 2 * (xz + wy), m22 = 1 - 2 * (xx + yy);
        float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        float m20 = 2 * (xz - wy), m00 = 1 - 2 * (yy + zz);
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Below about 3.6° apart, sin(th) is too small to divide by, and a normalized straight blend
    // is nearly identical.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float th = std::acos(d), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

// Builds the axes r, u and f as matrix columns, then converts them to a quaternion. Forward (1, 0,
// 0) gives r = (0, 0, -1), u = (0, 1, 0) and trace 1, hence y = w = 0.707: a 90° turn about y.
Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() < Mathf::Epsilon) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // With the default up, a vertical forward makes the cross product zero, so x serves as the
    // right axis.
    if (r.SqrMagnitude() < Mathf::Epsilon) r = {1, 0, 0};
    Vector3 u = Vector3::Cross(f, r);
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large, so s stays well away from
    // 0. A half turn has w = 0 and needs one of the later branches.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Color Color::Hex(const char* text) {
    if (!text || text[0] != '#') return {1, 0, 1, 1};
    size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return {1, 0, 1, 1};
    // strtoul alone would also accept a sign, leading spaces or "0x", so the digits are checked
    // first.
    for (size_t i = 1; i <= n; ++i) {
        char c = text[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return {1, 0, 1, 1};
    }
    unsigned long v = std::strtoul(text + 1, nullptr, 16);
    // Six digits get an opaque alpha: "#FF8000" becomes FF8000FF.
    if (n == 6) v = (v << 8) | 0xFF;
    return FromBytes(uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

// Scales first, then rotates, then moves. Expects a unit quaternion, as the terms are not divided
// by its length.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x; r.m[1] = 2 * (xy + wz) * s.x;       r.m[2] = 2 * (xz - wy) * s.x;       r.m[3] = 0;
    r.m[4] = 2 * (xy - wz) * s.y;       r.m[5] = (1 - 2 * (xx + zz)) * s.y; r.m[6] = 2 * (yz + wx) * s.y;       r.m[7] = 0;
    r.m[8] = 2 * (xz + wy) * s.z;       r.m[9] = 2 * (yz - wx) * s.z;       r.m[10] = (1 - 2 * (xx + yy)) * s.z; r.m[11] = 0;
    r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            // Row of this times column of o, so the product applies o first: a parent matrix goes
            // on the left.
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Inverse of the 3×3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix4x4 r;
    // A matrix flattened to almost no volume has no usable inverse; r is still the identity here.
    if (std::fabs(det) < 1e-12f) return r;
    float inv = 1.0f / det;
    r.m[0] = A * inv;                  r.m[4] = -(b * i - c * h) * inv; r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv;                  r.m[5] = (a * i - c * g) * inv;  r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv;                  r.m[6] = -(a * h - b * g) * inv; r.m[10] = (a * e - b * d) * inv;
    Vector3 t = Translation();
    // Undoing p' = M·p + t gives p = M⁻¹·p' - M⁻¹·t, so the 3×3 part must be filled in before this
    // line.
    Vector3 it = r.MultiplyVector(t);
    r.m[12] = -it.x; r.m[13] = -it.y; r.m[14] = -it.z;
    return r;
}

}  // namespace engine
