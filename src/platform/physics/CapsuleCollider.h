#pragma once
#include "platform/physics/Collider.h"

// A capsule along a local axis (`direction` 0 = X, 1 = Y, 2 = Z); `height` is the whole length, caps included,
// and is never less than twice the radius.
class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    Vector3 ClosestPoint(const Vector3& position) const override;
};
