#pragma once
#include "platform/core/Component.h"

class Rigidbody;

// Base of the colliders. A trigger collider reports enter, stay and exit instead of blocking.
class Collider : public Component {
public:
    bool isTrigger = false;
    // The rigid body on this object or the nearest parent, if any.
    Rigidbody* attachedRigidbody() const;
};
