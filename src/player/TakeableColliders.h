#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

// An item's extra colliders, whose collisions with the item's own collider come back at its first impact.
class TakeableColliders : public Component {
public:
    std::vector<Ref<Collider>> colliders;
};
