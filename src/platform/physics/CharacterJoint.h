#pragma once
#include "platform/physics/Joint.h"

// A ball joint for limbs: the body twists about `axis` within the twist limits and swings away from it within
// a cone (swing1 about `swingAxis`, swing2 about the third axis). Angles in degrees.
class CharacterJoint : public Joint {
public:
    Vector3 swingAxis = Vector3::up();
    float lowTwistLimit = -20.0f;
    float highTwistLimit = 70.0f;
    float swing1Limit = 40.0f;
    float swing2Limit = 40.0f;
};

// Ragdolls set up with configurable joints use the same cone-twist joint.
using ConfigurableJoint = CharacterJoint;
