#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

// On the child's body that hides the ground stone: where the stone lies inside it, in the body's frame.
class ChildTombStonePosition : public Behaviour {
public:
    Vector3 localStonePosition;
    Vector3 localStoneRotation;  // Euler angles, degrees

    // For the level's author: copies the pose of the body's first child.
    void TakePositionAndRotation();
};
