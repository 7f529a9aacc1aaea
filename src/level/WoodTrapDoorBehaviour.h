#pragma once
#include "level/OpenCloseBehaviour.h"

class EasyModeColliderBehaviour;
class LadderBehaviour;

// A wooden hatch that is pushed out once: it falls under physics, opens the nun's passage and lets her
// climb the ladder behind it; every hard knock of the falling board is heard.
class WoodTrapDoorBehaviour : public OpenCloseBehaviour {
public:
    static constexpr float kKnockImpulse = 0.3f;  // impulses at most this loud are silent
    static constexpr float kKnockNoise = 5.0f;

    Ref<GameObject> nunEntranceTrigger;
    bool used = false;
    Vector3 originalPosition, euler;
    Vector3 forceVector;    // impulse when pushed out
    Ref<EasyModeColliderBehaviour> seeCollider;
    Vector3 startMovement;  // shift when pushed out, m
    Ref<LadderBehaviour> ladder;

    void Initialize() override;
    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
    void Reset() override;
    void OnCollisionEnter(const Collision& c) override;
};
