#pragma once
#include "platform/core/Behaviour.h"

// On the extinguisher's spray: whatever burnable it touches is put out (also one that is not burning).
class ExtintorParticlesBehaviour : public Behaviour {
public:
    // Once for each particle hit.
    void OnParticleCollision(GameObject* other) override;
};
