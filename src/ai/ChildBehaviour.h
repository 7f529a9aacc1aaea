#pragma once
#include <vector>

#include "ai/RagDollElement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class SecurityZone;

// One of the school's children, as far as the nun's attack reaches it: told of the attack, and thrown as a
// ragdoll by the blow. Its tasks, walking and the security camera arrive with the children.
class ChildBehaviour : public Behaviour {
public:
    std::vector<RagDollElement> ragdollJoints;
    bool dead = false;
    bool underAttack = false;
    Ref<SecurityZone> currentZone;  // the last security zone it entered; its death is shown through its camera

    void StartNunAttack() { underAttack = true; }
    // Flames touched it: it screams after 2 s and dies after 3 s (with the children's day).
    virtual void OnBurnt() {}
    // Dies as a ragdoll; a zero blast point throws nothing.
    void StartRagDoll(const Vector3& blast) {
        if (dead) return;
        dead = true;
        RagDollElement::SetKinematic(ragdollJoints, false);
        if (blast != Vector3::zero()) RagDollElement::Explode(ragdollJoints, 20.0f, blast, 5.0f, 3.0f);
    }
};
