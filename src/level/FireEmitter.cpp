/*
 * Turns each particle hit into burning: first the burnable on the object, then whoever its tag
 * names. The tag checks are separate from the burnable one, so an object that is both gets both.
 */
#include "level/FireEmitter.h"

#include "ai/ChildBehaviour.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/NunDriverController.h"
#include "ai/ZombieBehaviour.h"
#include "level/FireBehaviourBase.h"
#include "platform/core/GameObject.h"
#include "player/BabyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"

void FireEmitter::OnParticleCollision(GameObject* other) {
    if (!other) return;
    if (auto* fire = other->GetComponent<FireBehaviourBase>()) {
        // The owner's own flame stops here, before the tag checks too.
        if (fire == fireBehaviour.get()) return;
        fire->StartBurn();
    }
    if (other->CompareTag("Player")) {
        if (PlayersManager* players = PlayersManager::instance) {
            if (!players->isBaby) {
                MyController* body = players->GetCurrentController();
                if (body && !body->blocked) body->OnTouchFire();
            } else if (BabyController* doll = players->GetBaby()) {
                doll->OnTouchFire();
            }
        }
    }
    if (other->CompareTag("Nun")) {
        // A hit on a body part goes to the nun it belongs to; only an object without that
        // component is tried as a whole nun or the driver.
        if (auto* part = other->GetComponent<NunBodyPartBehaviour>()) {
            if (part->nun) part->nun->OnBurnt();
        } else if (auto* nun = other->GetComponent<ZombieBehaviour>()) {
            nun->OnBurnt();
        } else if (auto* driver = other->GetComponent<NunDriverController>()) {
            driver->OnBurnt();
        }
    }
    if (other->CompareTag("Child"))
        if (auto* child = other->GetComponent<ChildBehaviour>()) child->OnBurnt();
}
