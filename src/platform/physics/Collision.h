#pragma once
#include <vector>

#include "platform/core/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two colliders touch. `normal` points from the other collider toward this one;
// `separation` is negative while they overlap (metres).
struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;
};

// What OnCollisionEnter and OnCollisionExit receive: the other side of the contact. `relativeVelocity` is the
// other body's velocity minus this one's just before they met (m/s). An exit carries no contacts.
struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};
