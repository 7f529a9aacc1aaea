#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class Rigidbody;
struct PhysicsAccess;
struct ColliderState;

// Base of the colliders. A collider takes part in its scene's physics while it is enabled and its object is
// active; its layer is the object's layer, read again at every physics step, as are its fields.
// Colliders without a rigid body are static: they follow their transform at each step (a door moved by code).
//
// Messages, sent after each physics step to every component (enabled or not) of both objects involved and of
// the rigid bodies' objects when those are others, while the objects are active:
// - A trigger collider blocks nothing; OnTriggerEnter comes once when something starts overlapping it,
//   OnTriggerStay at every step of the overlap (the first one too, after the enter), OnTriggerExit once when
//   it ends, also when either collider is disabled or destroyed meanwhile. A trigger only notices rigid bodies
//   and character controllers (or is one's itself).
// - OnCollisionEnter and OnCollisionExit come when solid colliders start and stop touching, if at least one
//   of them belongs to a dynamic rigid body.
class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;

    // The rigid body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
    // The point of this collider nearest to `position` (world space); `position` itself when it is inside.
    // Meshes answer with the nearest point of their surface.
    virtual Vector3 ClosestPoint(const Vector3& position) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();

private:
    friend struct PhysicsAccess;
    ColliderState* state_ = nullptr;  // set while registered in a physics world
    uint64_t serial_;         // stable identity for ignored pairs
    // The rigid body found up the parents, and Object::structureSerial() when it was (0: not looked for).
    mutable Rigidbody* parentsBody_ = nullptr;
    mutable uint64_t parentsBodySerial_ = 0;
};
