#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Rigidbody.h"

// One ragdoll bone and its rest pose, local to its parent. The nun's, the children's and the player's
// ragdolls are lists of these.
struct RagDollElement {
    Ref<Rigidbody> rb;
    Vector3 localpos;
    Vector3 localeuler;  // degrees

    // The bone's pose now becomes its rest pose.
    void Store();
    // Back to the rest pose, following its parent again.
    void Restore();

    static void StoreAll(std::vector<RagDollElement>& bones);
    static void RestoreAll(std::vector<RagDollElement>& bones);
    // Lets every bone fall (false) or hands it back to the animation (true).
    static void SetKinematic(std::vector<RagDollElement>& bones, bool kinematic);
    // An impulse on every bone away from `point`.
    static void Explode(std::vector<RagDollElement>& bones, float force, const Vector3& point, float radius,
                        float upwardsModifier);
};
