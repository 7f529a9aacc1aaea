#pragma once
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

// One chain of bones a head look bends, with its limits (scene data) and its smoothed bend.
struct BendingSegment {
    Ref<GameObject> firstTransform;  // the bone nearest the body's root
    Ref<GameObject> lastTransform;   // the chain's end bone (the head)
    float thresholdAngleDifference = 0.0f;  // dead zone, degrees
    float bendingMultiplier = 0.6f;         // share of the angle beyond the dead zone; negative turns away
    float maxAngleDifference = 30.0f;       // degrees the target may stay off where the chain points
    float maxBendingAngle = 80.0f;          // degrees, on each axis
    float responsiveness = 5.0f;            // per second

    // Computed at start and carried from frame to frame.
    float angleH = 0.0f, angleV = 0.0f;  // degrees
    Vector3 dirUp;
    Vector3 referenceLookDir, referenceUpDir;  // in the space of firstTransform's parent
    int chainLength = 0;
    std::vector<Quaternion> origRotations;  // index 0 is the bone nearest the root

    // The bend, degrees, this chain aims for when the target lies `angle` degrees off.
    float BendFor(float angle) const;
};

// A bone whose direction to its first child is held while the chain bends (a jaw, a hat).
struct NonAffectedJoints {
    Ref<GameObject> joint;
    float effect = 0.0f;  // 0 holds the direction completely, 1 not at all
};
