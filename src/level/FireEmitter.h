#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FireBehaviourBase;
class GameObject;

// On each flame: what its particles touch catches fire or gets burnt. A flame with no owner (the flame
// gun's) burns everything it touches.
class FireEmitter : public Behaviour {
public:
    Ref<FireBehaviourBase> fireBehaviour;

    // Once for each particle hit: a burnable other than the owner is set alight; the player (the doll while
    // it is driven; a blocked child gets nothing), a nun, the driver nun or a child is burnt.
    void OnParticleCollision(GameObject* other) override;
};
