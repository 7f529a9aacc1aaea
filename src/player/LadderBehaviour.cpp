/*
 * Sends the three trigger callbacks through Touch, which sorts the visitor by tag. For the player
 * it writes the movement's onLadder flag, again on each step inside and once more on leaving. A
 * nun gets a call on herself instead, with this ladder as the argument.
 */
#include "player/LadderBehaviour.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/physics/Collider.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"

void LadderBehaviour::Start() {
    // A nun that crawls like a dog cannot climb: her path-finding gets no way over the ladder.
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (nun && nun->specialBehaviour == SpecialBehaviour::DOG && nodelink) nodelink->SetActive(false);
}

void LadderBehaviour::OnTriggerEnter(Collider* other) { Touch(other, true, true); }
void LadderBehaviour::OnTriggerStay(Collider* other) { Touch(other, true, false); }
void LadderBehaviour::OnTriggerExit(Collider* other) { Touch(other, false, false); }

void LadderBehaviour::Touch(Collider* other, bool inside, bool entering) {
    if (!other) return;
    if (other->CompareTag("Player")) {
        PlayersManager* players = PlayersManager::instance;
        // While the doll is driven or the body is blocked, the flag is left as it stands.
        if (players && players->isBaby) return;
        MyController* body = PlayersManager::Current();
        if (body && body->blocked) return;
        // Without a manager the child is looked up on the object that touched the ladder.
        PlayerController* child = players ? players->GetChild() : other->gameObject()->GetComponent<PlayerController>();
        if (child && child->movement) child->movement->onLadder = inside;
        return;
    }
    if (other->CompareTag("Nun"))
        if (auto* nun = other->gameObject()->GetComponent<ZombieBehaviour>()) {
            // Staying counts as inside too, so OnEnterLadder is called repeatedly during one
            // climb.
            if (inside) nun->OnEnterLadder(this);
            else nun->OnEndLadder(this);
        }
}
