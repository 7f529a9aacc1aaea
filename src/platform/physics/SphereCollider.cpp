/*
 * Finds the point of a scaled, offset sphere nearest to a position.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/detail/ColliderGeometry.h"

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    Vector3 c;
    Quaternion q;
    CenterPose(*this, center, c, q);
    Vector3 s = AbsScale(*this);
    float r = radius * std::max({s.x, s.y, s.z});
    Vector3 d = position - c;
    float m = d.magnitude();
    // Inside points come back unchanged, so with a non-negative radius the centre (m = 0) never
    // reaches the division.
    return m <= r ? position : c + d / m * r;
}
