#pragma once
#include "platform/physics/Collider.h"

// Which sides of the capsule touched something during the last move.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// An upright capsule moved by code: Move slides it along walls, climbs ledges up to `stepOffset` and stops on
// the ground; it is not pushed by forces. Height, radius, centre and step offset may change at any time (the
// next move or step uses them). Setting the transform's position teleports it, as does Teleport; a teleport
// sweeps nothing, so trigger volumes only see where it ends. A disabled controller neither moves nor collides.
// Triggers see the capsule at the physics steps; rigid bodies bump against it.
class CharacterController : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;       // whole capsule, caps included; at least twice the radius
    float stepOffset = 0.3f;   // highest ledge climbed without jumping, metres
    float slopeLimit = 45.0f;  // steepest slope walked up, degrees

    // Moves by `motion` (metres, world space), with the caller's own gravity in it. Sends
    // OnControllerColliderHit once for each collider touched, after the move.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (m/s) across the ground for this frame's delta time; its vertical part is ignored and
    // the world's gravity is applied instead. Returns isGrounded.
    bool SimpleMove(const Vector3& speed);
    // Puts the capsule's object at `position` without sweeping.
    void Teleport(const Vector3& position);

    bool isGrounded() const { return grounded_; }
    // The last move's displacement over the frame's delta time (m/s).
    Vector3 velocity() const { return velocity_; }
    CollisionFlags collisionFlags() const { return flags_; }

    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    friend struct PhysicsAccess;
    bool grounded_ = false;
    Vector3 velocity_;
    CollisionFlags flags_ = CollisionFlags::None;
    float fallSpeed_ = 0.0f;  // SimpleMove's accumulated gravity, m/s
};
