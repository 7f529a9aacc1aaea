/*
 * Notes on whoever enters which zone they are in: a child receives the zone itself, the player
 * only its laundry flag.
 */
#include "level/SecurityZone.h"

#include "ai/ChildBehaviour.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

void SecurityZone::OnTriggerEnter(Collider* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    if (go->CompareTag("Child")) {
        if (auto* child = go->GetComponentInParent<ChildBehaviour>()) child->currentZone = this;
    } else if (go->CompareTag("Player")) {
        // Copies the flag instead of setting true, so entering a zone that is not laundry clears
        // it.
        if (auto* player = go->GetComponentInParent<PlayerController>()) player->isOnLaundry = laundry;
    }
}
