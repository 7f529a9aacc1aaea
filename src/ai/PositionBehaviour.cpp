/*
 * Hands the marker to the registry at start, if one exists.
 */
#include "ai/PositionBehaviour.h"

#include "ai/PositionsController.h"

void PositionBehaviour::Start() {
    if (PositionsController* registry = PositionsController::instance) registry->AddPosition(*this);
}
