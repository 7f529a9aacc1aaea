/*
 * Passes the player's entering and leaving of the trigger on to the television hub; colliders
 * without the Player tag are ignored, and nothing happens while no hub exists.
 */
#include "chapters/TvPlatformBehaviour.h"

#include "chapters/TvBehaviour.h"
#include "platform/physics/Collider.h"

namespace {
bool IsPlayer(Collider* other) { return other && other->gameObject()->tag == "Player"; }
}  // namespace

void TvPlatformBehaviour::OnTriggerEnter(Collider* other) {
    if (TvBehaviour* tv = TvBehaviour::instance; tv && IsPlayer(other)) tv->OnEnterPlatform();
}

void TvPlatformBehaviour::OnTriggerExit(Collider* other) {
    if (TvBehaviour* tv = TvBehaviour::instance; tv && IsPlayer(other)) tv->OnExitPlatform();
}
