/*
 * Filters what enters the trigger and starts the pot's countdown once, for the first body that
 * counts.
 */
#include "level/OllaDetectorTrigger.h"

#include "ai/NunsManager.h"
#include "level/OllaTakeable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

void OllaDetectorTrigger::OnTriggerEnter(Collider* other) {
    if (!other || used_) return;
    GameObject* go = other->gameObject();
    const bool counts = go->CompareTag("Nun") || go->CompareTag("Child") || go->CompareTag("Rat") ||
                        go->CompareTag("Takeable") || go->CompareTag("Car");
    if (!counts) return;
    if (go->CompareTag("Takeable"))
        if (Rigidbody* body = other->attachedRigidbody(); body && body->velocity.magnitude() < kLeastItemSpeed) return;
    // The main nun's state stands for whichever nun entered.
    if (go->CompareTag("Nun"))
        if (ZombieBehaviour* nun = NunsManager::MainNun(); nun && nun->state == ZombieBehaviour::NunState::DEAD) return;
    // Set after the filters, so a rejected body leaves the trigger ready for the next.
    used_ = true;
    if (olla) olla->StartExplode();
}
