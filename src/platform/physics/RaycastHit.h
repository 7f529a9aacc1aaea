#pragma once
#include "platform/core/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

// A query's hit. `transform` is the hit rigid body's transform when the collider belongs to one, else the
// collider's; `distance` is metres along the ray (for a sphere cast, how far the sphere's centre travelled).
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};
