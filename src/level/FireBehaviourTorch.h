#pragma once
#include "level/FireBehaviourBase.h"

// A torch's flame. Whether it touches the player who carries it is switched by the hand.
class FireBehaviourTorch : public FireBehaviourBase {
public:
    bool collidesWithPlayer = true;
    void DisableCollisionPlayer() { collidesWithPlayer = false; }
    void EnableCollisionPlayer() { collidesWithPlayer = true; }
};
