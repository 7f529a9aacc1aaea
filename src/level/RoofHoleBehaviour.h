#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The roof hole's broom scene; so far whether it runs and its end when the nun catches the player.
class RoofHoleBehaviour : public Behaviour {
public:
    static inline InstanceSlot<RoofHoleBehaviour> instance;
    bool inCinematic = false;
    bool interactable = true;
    void DieDuringCinematic() {
        inCinematic = false;
        interactable = false;
    }
    void Awake() override { instance = this; }
};
