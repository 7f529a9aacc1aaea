/*
 * Finds the box's nearest point by turning the query into box axes, clamping it to the half size
 * and turning it back; inside points stay put.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/detail/ColliderGeometry.h"

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    Vector3 c;
    Quaternion q;
    CenterPose(*this, center, c, q);
    Vector3 h = Vector3::Scale(size, AbsScale(*this)) * 0.5f;
    Vector3 local = Quaternion::Inverse(q) * (position - c);
    // std::clamp needs ordered bounds, which fabs keeps for negative sizes.
    Vector3 clamped{std::clamp(local.x, -std::fabs(h.x), std::fabs(h.x)), std::clamp(local.y, -std::fabs(h.y), std::fabs(h.y)),
                    std::clamp(local.z, -std::fabs(h.z), std::fabs(h.z))};
    return c + q * clamped;
}
