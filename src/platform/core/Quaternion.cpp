/*
 * Builds, combines and interpolates rotations held as quaternions, and converts them to and from
 * Euler degrees. Products read right to left: in a * b, b acts first, and both Euler and
 * eulerAngles depend on that order. Rotating a vector assumes unit length, so blending and
 * LookRotation normalise what they return.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

// The half angle goes in because a quaternion acts twice on a vector: 90 degrees about up gives
// about (0, 0.707, 0, 0.707).
Quaternion Quaternion::AngleAxis(float deg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied in the order Z, X, Y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products; q must have unit length. For 90 degrees
// about up and v = (0, 0, 1), t is (1.414, 0, 0) and the result (1, 0, 0).
Vector3 Quaternion::operator*(const Vector3& v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // Too short to hold a direction, so identity is returned instead of dividing by almost zero.
    if (m < 1e-9f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    Vector3 f = forwardIn.normalized();
    if (f.sqrMagnitude() < 1e-9f) return identity();
    Vector3 r = Vector3::Cross(upIn, f);
    if (r.sqrMagnitude() < 1e-9f) {
        // Looking along the up axis: pitch only, as if the up were the world forward (looking down)
        // or back (looking up); any other direction, against the world up.
        Vector3 alt = std::fabs(f.y) > 0.9f ? Vector3(0, 0, f.y > 0 ? -1.0f : 1.0f) : Vector3::up();
        r = Vector3::Cross(alt, f);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is large, so the divisor s stays well above
    // zero. Identity has trace 3, giving s = 4 and w = 1; a half turn about Y has trace -1 and m11
    // = 1, giving s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one end makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Below about 3.6 degrees of rotation sin(th) nears zero and the division loses precision, so
    // a straight blend is used.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The sign is dropped because q and -q are equal rotations. Angles below roughly 0.16 degrees
    // count as 0, where acos is too coarse.
    float d = std::fabs(Dot(a, b));
    return d > 0.999999f ? 0.0f : std::acos(std::min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below and lands exactly on the target. Otherwise 90 degrees apart
    // with maxDegrees 30 gives a step of t = 1/3.
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of q = qy * qx * qz.
    Quaternion q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    // Looking straight up or down, yaw and roll turn about the same axis, so roll is set to 0 and
    // yaw takes both: Euler(90, 30, 10) reads back as (90, 20, 0).
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    // -30 becomes 330. Rounding can lift a tiny negative angle to 360 itself, which is folded to 0
    // to stay below 360.
    auto wrap = [](float a) { return Mathf::Repeat(a, 360.0f) >= 360.0f ? 0.0f : Mathf::Repeat(a, 360.0f); };
    return {wrap(ex), wrap(ey), wrap(ez)};
}
