#pragma once
#include <vector>

#include "ai/BendingSegment.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// Turns a character's neck and head toward a point by bending chains of bones after the animation posed
// them, every frame. The three head looks share this; each says where its target is and which frames it
// skips.
class HeadLook : public Behaviour {
public:
    Ref<GameObject> rootNode;  // the character's reference; this object when empty
    std::vector<BendingSegment> segments;
    std::vector<NonAffectedJoints> nonAffectedJoints;
    Vector3 headLookVector{0, 0, 1};  // look direction in rootNode's space
    Vector3 headUpVector{0, 1, 0};
    Vector3 target;       // the point looked at this frame
    float effect = 1.0f;  // overall weight
    bool overrideAnimation = false;  // restore the chains' start pose each frame before bending

    // Signed angle, degrees, from dirA to dirB about `axis` (both flattened onto the plane of `axis`).
    static float AngleAroundAxis(const Vector3& dirA, const Vector3& dirB, const Vector3& axis);

    void Start() override;
    // After the animation: the bending pass, unless this frame is skipped.
    void LateUpdate() override;

protected:
    // Where to look this frame; false skips the frame (nothing moves, the smoothed bend is kept).
    virtual bool TargetThisFrame(Vector3& out) = 0;
    virtual void Setup() {}

private:
    void Bend(BendingSegment& s, float dt);
    std::vector<Vector3> heldDirections_;  // scratch, one per held joint
};
