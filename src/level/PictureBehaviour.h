#pragma once
#include "platform/core/Behaviour.h"

// A history picture on a wall: reading its message counts it toward the history achievement.
class PictureBehaviour : public Behaviour {
public:
    int cuadroID = 0;
    // The player has read the picture's message.
    void OnReadMessage();
};
