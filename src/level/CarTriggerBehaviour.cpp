/*
 * Decides by tag what happens to an object the moving van touches. The trigger reports objects for
 * as long as they stay inside, so Dangerous is asked again each time, and a van that sets off
 * against somebody already touching the bumper still hits.
 */
#include "level/CarTriggerBehaviour.h"

#include "ai/ChickenBehaviour.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "level/LaundryCarController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/BabyController.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

bool CarTriggerBehaviour::Dangerous() const {
    return car && ((front && car->movingForward) || (back && car->movingBackward));
}

void CarTriggerBehaviour::RunOverPlayer() {
    PlayersManager* players = PlayersManager::instance;
    if (players && players->isBaby)
        if (BabyController* doll = players->GetBaby()) doll->OnFallDoll();
    MyController* body = PlayersManager::Current();
    // A blocked body is spared, which also matters because stay events keep coming during one
    // contact.
    if (body && !body->blocked) body->DieBy(PlayerRagDollBehaviour::DieType::CAR);
}

void CarTriggerBehaviour::OnTriggerStay(Collider* other) {
    if (!other || !Dangerous()) return;
    GameObject* g = other->gameObject();
    if (g->tag == "Player") {
        RunOverPlayer();
    } else if (g->tag == "Nun") {
        ZombieBehaviour* nun = nullptr;
        // The collider may belong to a body part, which leads to its nun; otherwise the nun is
        // looked for on the object itself.
        if (auto* part = g->GetComponent<NunBodyPartBehaviour>()) nun = part->nun.get();
        if (!nun) nun = g->GetComponent<ZombieBehaviour>();
        if (nun) nun->StartRagDollByCar();
    } else if (g->tag == "Takeable") {
        if (auto* chicken = g->GetComponent<ChickenBehaviour>()) chicken->Crunch();
    }
}
