#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The shooting gallery and the chicken machine's food, as far as the player's code reads them.
class MiniGameLogicBehaviour : public Behaviour {
public:
    static inline InstanceSlot<MiniGameLogicBehaviour> instance;
    bool isPlaying = false;
    bool minigameEnabled = false;
    bool maskPieceCompleted = false;  // chapter 3 is done: the gallery hands out no piece
    // The chicken machine.
    bool chickenMachineHasFood = true;
    bool chickenMachineFoodUsed = false;

    // The player lets go of the gallery's gun (the gallery's own work arrives with the level mechanisms).
    void OnReleaseGun() { minigameEnabled = false; }
    void Awake() override { instance = this; }
};
