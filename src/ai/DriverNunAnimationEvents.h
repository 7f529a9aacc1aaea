#pragma once
#include <string>

#include "platform/core/Behaviour.h"

// On the driver nun's model: her steps, sounded by her walk and run clips' "Step" events.
class DriverNunAnimationEvents : public Behaviour {
public:
    std::string stepSound;

    // Her step at the model, heard only on the player's floor.
    void Step();
    void Start() override;
};
