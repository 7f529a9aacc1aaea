#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class OpenCloseBehaviour;

// A keypad's code lock; so far the code it opens to and the door it holds (the keypad's buttons arrive with
// the room puzzles).
class RoomCodeBehaviour : public Behaviour {
public:
    std::string currentCode;
    Ref<OpenCloseBehaviour> door;
};
