#pragma once
#include "platform/core/Behaviour.h"

// A target of the shooting gallery.
class MinigameTargetComponent : public Behaviour {
public:
    int hits = 0;
    void OnHit() { ++hits; }
};
