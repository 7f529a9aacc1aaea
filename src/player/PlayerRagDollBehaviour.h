#pragma once
#include "platform/core/Behaviour.h"

// The child's death: the ragdoll and the hand-over to the interface arrive with the death work.
class PlayerRagDollBehaviour : public Behaviour {
public:
    enum class DieType { CAR = 0, TUBE = 1, NUN = 2, FIRE = 3, HEIGHT = 4, EXPLOSION = 5 };
    int deaths = 0;
    DieType lastDeath = DieType::NUN;
    void OnDie(DieType type) {
        ++deaths;
        lastDeath = type;
    }
};
