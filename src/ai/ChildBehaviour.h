#pragma once
#include "platform/core/Behaviour.h"

// One of the level's children. So far only what the hunting nun needs: something to follow and to catch;
// the children's own walking and tasks arrive with them.
class ChildBehaviour : public Behaviour {
public:
    bool dead = false;
};
