#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The museum; so far how many of its lights are on, whether its book spawners may be used and whether
// the player has been inside.
class MuseumBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MuseumBehaviour> instance;
    int turnedOnLights = 0;
    bool spawnEnabled = false;  // the book spawners are interactable
    bool entered = false;       // the player has walked into the bunker this run
    void EnableSpawn() { spawnEnabled = true; }
    void DisableSpawn() { spawnEnabled = false; }
    void Awake() override { instance = this; }
};
