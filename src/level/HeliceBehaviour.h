#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

// A propeller: it turns about its own axes at a steady rate, every frame.
class HeliceBehaviour : public Behaviour {
public:
    Vector3 rotation;  // degrees per second about its own x, y and z

    void Update() override;
};
