/*
 * Forwards a drag's start, steps and end to the plain look, passing only the step deltas, and does
 * nothing when no look exists.
 */
#include "player/DraggingZone.h"

#include "player/SimpleCamController.h"

void DraggingZone::OnBeginDrag(Vector2) {
    if (SimpleCamController* look = SimpleCamController::instance) look->OnBeginDrag();
}

void DraggingZone::OnDrag(Vector2 delta) {
    if (SimpleCamController* look = SimpleCamController::instance) look->OnDrag(delta.x, delta.y);
}

void DraggingZone::OnEndDrag(Vector2) {
    if (SimpleCamController* look = SimpleCamController::instance) look->OnEndDrag();
}
