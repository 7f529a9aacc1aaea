#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// A spot by the balloon where a child waits for a sewing spot, or sits once it has sewn.
class WaitingToSewPositionBehaviour : public Behaviour {
public:
    Ref<GameObject> taskPosition;  // where the child stands or sits (position and heading)
    bool busy = false;             // handed out
};
