#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// The nun room's code lock; so far the code it opens to (the keypad arrives with the chapters).
class RoomCodeBehaviour : public Behaviour {
public:
    std::string currentCode;
};
