#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

// A level designer's marker of a jump between two points, in the marker's own space; nothing at run time.
class NavMeshJumpBehaviour : public Behaviour {
public:
    Vector3 from;
    Vector3 to;
};
