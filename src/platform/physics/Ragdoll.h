#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Rigidbody.h"

// The bones of a ragdoll under this object: each rigid body with its local pose at Capture. A ragdoll is
// kinematic (bones follow the animation) until it falls; RestorePose puts the bones back where Capture found them.
class Ragdoll : public Component {
public:
    struct Bone {
        Ref<Rigidbody> body;
        Vector3 localPosition;
        Quaternion localRotation;
    };

    // Records every rigid body under this object (this one included), parents first.
    void Capture();
    void SetKinematic(bool kinematic);
    // Switches the colliders on the bones' own objects.
    void SetCollidersEnabled(bool on);
    void RestorePose();
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                           ForceMode mode = ForceMode::Impulse);

    const std::vector<Bone>& bones() const { return bones_; }

private:
    std::vector<Bone> bones_;
};
