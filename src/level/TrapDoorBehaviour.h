#pragma once
#include "level/OpenCloseBehaviour.h"

class BoxCollider;
class EasyModeColliderBehaviour;

// A metal hatch held up by a kinematic body. Touched, it drops under physics and, once it lies flat,
// opens the nun's passage and makes a loud noise; a nun walking back through it puts it up again.
class TrapDoorBehaviour : public OpenCloseBehaviour {
public:
    static constexpr float kDropTorque = 20.0f;  // impulse about its negative right axis
    static constexpr float kLandedNoise = 20.0f;

    bool used = false;
    Vector3 originalPosition, euler;  // world pose at initialisation
    Ref<BoxCollider> trigger;
    Ref<GameObject> nunEntranceTrigger;
    Ref<EasyModeColliderBehaviour> seeCollider;
    bool gallineroTrapdoor = false;  // the chicken-coop hatch, which waits for chapter 3
    bool canUse = true;

    void Initialize() override;
    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
    void Reset() override;

    void OnCollisionEnter(const Collision& c) override;
    void OnCollisionExit(const Collision& c) override;
    void OnTriggerStay(Collider* other) override;
    // While it touches something, every fixed step: has it landed?
    void FixedUpdate() override;

private:
    void Land();
    int contacts_ = 0;
};
