/*
 * Kills the body under control with the TUBE death when a collider tagged Player enters, unless
 * dream mode is on or that body is blocked.
 */
#include "level/TriggerHitTubeBehaviour.h"

#include "foundation/VariablesGlobales.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayersManager.h"
#include "player/MyController.h"

void TriggerHitTubeBehaviour::OnTriggerEnter(Collider* other) {
    if (!other || other->gameObject()->tag != "Player" || VariablesGlobales::IsDreamMode()) return;
    MyController* body = PlayersManager::Current();
    if (body && !body->blocked) body->DieBy(PlayerRagDollBehaviour::DieType::TUBE);
}
