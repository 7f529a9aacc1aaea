#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// Holds the classroom blackboard for its easter egg; nothing runs at its start.
class QuistBehaviour : public Behaviour {
public:
    Ref<Behaviour> board;  // the blackboard
};
