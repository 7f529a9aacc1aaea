/*
 * Provides 3D vector arithmetic as a plain value type, along with the geometric helpers that
 * transforms build on. Operations return new values, except the compound assignments, which change
 * the vector in place. Functions that divide by a length handle near-zero input separately, so
 * they return a defined fallback instead of NaN; plain division by a scalar has no such check.
 */
#pragma once
#include <cmath>

#include "platform/core/Mathf.h"

// A point or direction in world units (metres). +Y is up, +Z is forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    // Equal means less than 1e-5 apart, as the squared distance is compared with 1e-10. Far from
    // the origin float spacing is coarser than that, so there it amounts to exact equality.
    bool operator==(const Vector3& o) const { return SqrMagnitude(*this - o) < 1e-10f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // A vector no longer than 1e-5 gives zero, so callers can't count on a unit result.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the arguments flips the sign. Cross(right, up) gives forward:
    // (1,0,0) and (0,1,0) yield (0,0,1).
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
    // Holds t within 0 to 1, so the result stays between a and b; LerpUnclamped extrapolates
    // beyond them.
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    // Steps by at most maxDelta and lands exactly on the target instead of overshooting. From
    // (0,0,0) towards (3,0,4) with maxDelta 2, the distance is 5 and the result (1.2,0,1.6).
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // The test for 0 matters when maxDelta is negative: the first test then fails and d / m
        // would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    // Dividing by the squared length lets the normal have any length. For v (1,2,3) and normal
    // (0,2,0), 4/4 = 1 normal is removed, leaving (1,0,3).
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
        float sq = Dot(normal, normal);
        return sq < 1e-12f ? v : v - normal * (Dot(v, normal) / sq);
    }
    // Unsigned angle between two directions, in degrees.
    static float Angle(const Vector3& a, const Vector3& b) {
        float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        if (d < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos would
        // return NaN; hence the clamp.
        return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

inline constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
