#pragma once
#include "platform/core/Vector3.h"

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collider that a CharacterController::Move ran into, sent once per collider per move to the components of
// the controller's object. `normal` is the surface's, `moveDirection` the normalised move, `moveLength` metres.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;
    float moveLength = 0.0f;
};
