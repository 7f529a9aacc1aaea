#pragma once
#include "platform/physics/Joint.h"

// Turns about `axis` through `anchor`, optionally between two angles (degrees, from the pose when made).
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minLimit = -90.0f;
    float maxLimit = 90.0f;
};
