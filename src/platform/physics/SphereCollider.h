#pragma once
#include "platform/physics/Collider.h"

// A sphere: `center` in the object's local space; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    Vector3 ClosestPoint(const Vector3& position) const override;
};
