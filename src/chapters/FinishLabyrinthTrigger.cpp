/*
 * Calls FinishNow on the linked button when a collider tagged "Player" enters.
 */
#include "chapters/FinishLabyrinthTrigger.h"

#include "chapters/PulsadorBehaviour.h"
#include "platform/physics/Collider.h"

void FinishLabyrinthTrigger::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag("Player") && pulsador) pulsador->FinishNow();
}
