/*
 * Puts out the burnable found on the hit object or on one of its parents.
 */
#include "level/ExtintorParticlesBehaviour.h"

#include "level/FireBehaviourBase.h"
#include "platform/core/GameObject.h"

void ExtintorParticlesBehaviour::OnParticleCollision(GameObject* other) {
    if (!other) return;
    if (auto* fire = other->GetComponentInParent<FireBehaviourBase>()) fire->Restore();
}
