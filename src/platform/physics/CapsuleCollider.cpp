/*
 * Reduces a scaled, turned capsule to a segment and radius, then finds the nearest point from the
 * segment.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/detail/ColliderGeometry.h"

namespace {
Vector3 Axis(int direction) { return direction == 0 ? Vector3::right() : direction == 2 ? Vector3::forward() : Vector3::up(); }
}  // namespace

// Also used by CharacterController: the nearest point of a capsule around segment a-b.
Vector3 ClosestPointOnCapsule(const Vector3& a, const Vector3& b, float r, const Vector3& p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A segment of almost no length is treated as the point a, avoiding a division by zero.
    float t = len2 > 1e-12f ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vector3 on = a + ab * t;
    Vector3 d = p - on;
    float m = d.magnitude();
    // Points inside are returned as they are.
    return m <= r ? p : on + d / m * r;
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    Vector3 c;
    Quaternion q;
    CenterPose(*this, center, c, q);
    Vector3 s = AbsScale(*this);
    int dir = std::clamp(direction, 0, 2);
    float axisScale = dir == 0 ? s.x : dir == 1 ? s.y : s.z;
    // The larger cross scale sets the radius, keeping the section round.
    float other = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = radius * other;
    // Height 2 and radius 0.5 unscaled give 0.5; a height below twice the radius gives 0, a
    // sphere.
    float half = std::max(0.0f, height * axisScale * 0.5f - r);
    Vector3 axis = q * Axis(dir);
    return ClosestPointOnCapsule(c - axis * half, c + axis * half, r, position);
}
