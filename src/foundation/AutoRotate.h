#pragma once
#include "platform/core/Behaviour.h"

// Spinning props: turns the object about its own axes at a steady rate.
class AutoRotate : public Behaviour {
public:
    float Speed = 5.0f;  // degrees per second
    bool RotateOnX = true;
    bool RotateOnY = true;
    bool RotateOnZ = true;

    // Every frame: Speed x frame time degrees on each enabled axis, in the object's own space.
    void Update() override;
};
