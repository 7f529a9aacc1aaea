#include "foundation/BloodDecalsBehaviour.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"

// Replaces each direct child's whole local rotation, so X and Y turns are reset too.
void BloodDecalsBehaviour::OnEnable() {
    for (Transform* child : transform().children())
        child->localRotation = Quaternion::Euler(0.0f, 0.0f, static_cast<float>(Random::Range(0, 360)));
}
