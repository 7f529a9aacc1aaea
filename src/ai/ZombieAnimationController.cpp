/*
 * Sets the top speed of the NavAgent on this object's parent when a clip event fires; without a
 * parent or an agent there, nothing changes.
 */
#include "ai/ZombieAnimationController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavAgent.h"

void ZombieAnimationController::DoStop() { SetSpeed(kStopSpeed); }
void ZombieAnimationController::DoContinue() { SetSpeed(kContinueSpeed); }

void ZombieAnimationController::SetSpeed(float speed) {
    Transform* parent = transform().parent();
    if (!parent) return;
    if (auto* agent = parent->gameObject()->GetComponent<NavAgent>()) agent->maxSpeed = speed;
}
