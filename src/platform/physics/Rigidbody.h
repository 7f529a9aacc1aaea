#pragma once
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

struct PhysicsAccess;
struct BodyState;

// How a force or torque is applied: Force (newtons over the next step, mass counts), Acceleration (over the
// next step, mass ignored), Impulse (newton-seconds at once, mass counts), VelocityChange (at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Discrete tests at each step; every continuous mode also sweeps a body that moved far in one step, and stops it
// where it would have passed through something.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Axes a body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// A simulated body made of the non-trigger colliders on its object and on children without a body of their own.
// A dynamic body moves by forces and writes its pose back to the transform after each step; a kinematic body
// follows its transform (or MovePosition) and pushes dynamic bodies without being pushed. Its centre of mass is
// the object's origin.
//
// The fields may be written at any time; the physics picks up changes before the next step and before any force
// call. `velocity` and `angularVelocity` are refreshed after every step; writing one sets the body's velocity.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;          // kg
    float drag = 0.0f;          // linear damping, per second
    float angularDrag = 0.05f;  // angular damping, per second
    bool useGravity = true;
    bool isKinematic = false;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    Vector3 velocity;         // m/s
    Vector3 angularVelocity;  // rad/s
    float maxAngularVelocity = std::numeric_limits<float>::infinity();  // rad/s: a faster spin is slowed to this

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `explosionPosition`, full at the centre and falling linearly to nothing at
    // `explosionRadius` (a radius of 0 pushes with full force at any distance). The distance is measured to the
    // body's nearest collider point, where the force is applied; the direction is taken from a point
    // `upwardsModifier` below the explosion, which lifts bodies.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);
    // Moves the body there at the next step (a kinematic body carries what it touches along).
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // The body's pose in the simulation (the transform's while it is not simulated).
    Vector3 position() const;
    Quaternion rotation() const;
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct PhysicsAccess;
    BodyState* state_ = nullptr;  // set while registered in a physics world
};
