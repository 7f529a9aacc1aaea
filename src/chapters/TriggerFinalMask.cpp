/*
 * Waits for the player to come within reach of the pedestal, then shuts the mask puzzle and starts
 * the final mask's cut-scene.
 */
#include "chapters/TriggerFinalMask.h"

#include "chapters/MaskPuzleBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "platform/physics/Collider.h"

void TriggerFinalMask::OnTriggerStay(Collider* other) {
    if (!other || other->gameObject()->tag != "Player" || !pedestal) return;
    if (Vector3::Distance(other->transform().position(), pedestal->transform().position()) >= kReach) return;
    if (maskPuzzle) maskPuzzle->OnDisablePuzle();
    if (TvBehaviour* tv = TvBehaviour::instance) tv->StartFinalMaskCinematic();
    // Switched off so the next physics step cannot start it again.
    gameObject()->SetActive(false);
}
