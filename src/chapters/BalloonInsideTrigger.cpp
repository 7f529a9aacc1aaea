/*
 * Passes the player's entry into the basket on to the balloon, once the tag and a PlayerController
 * on the collider or above it confirm it.
 */
#include "chapters/BalloonInsideTrigger.h"

#include "chapters/BalloonBehaviour.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

void BalloonInsideTrigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Player")) return;
    if (!other->gameObject()->GetComponentInParent<PlayerController>()) return;
    if (BalloonBehaviour* balloon = BalloonBehaviour::instance) balloon->OnPlayerEnter();
}
