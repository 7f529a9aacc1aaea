#pragma once
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class Rigidbody;
struct PhysicsAccess;
struct JointState;

// A joint ties the rigid body on its own object to `connectedBody` (or to a fixed point in the world when that
// is null). `anchor` and `axis` are in the object's local space; the connected side is taken from where both
// bodies are when the joint is made. Changing a field remakes the joint at the next step. The two bodies do
// not collide with each other.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody = nullptr;
    Vector3 anchor;
    Vector3 axis = Vector3::right();

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint() = default;

private:
    friend struct PhysicsAccess;
    JointState* state_ = nullptr;  // set while registered in a physics world
};
