#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/GameObject.h"

// The on-screen stick: its knob's local position, in pixels from the centre, is the movement input.
class Joystick : public Behaviour {
public:
    Ref<GameObject> knob;
    // Puts the knob back to its centre.
    void Reset() {
        if (knob) knob->transform().localPosition = Vector3::zero();
    }
};
