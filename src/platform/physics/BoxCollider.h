#pragma once
#include "platform/physics/Collider.h"

// A box: `center` and `size` in the object's local space (metres before the object's scale).
class BoxCollider : public Collider {
public:
    Vector3 center;
    Vector3 size = Vector3::one();

    Vector3 ClosestPoint(const Vector3& position) const override;
};
