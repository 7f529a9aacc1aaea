/*
 * Passes drags on to the look camera as the start, steps and end of an orbit. The event overloads
 * convert the pointer data and call the Vector2 ones, which do nothing without a camera.
 */
#include "player/DragZone.h"

#include "platform/render/Screen.h"
#include "platform/ui/PointerEventData.h"
#include "player/SimpleSmoothMouseLook.h"

void DragZone::OnBeginDrag(Vector2 pointer) {
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->OnStartOrbit(pointer);
}

void DragZone::OnDrag(Vector2 delta) {
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->DoOrbit(delta.x, delta.y, false);
}

void DragZone::OnEndDrag(Vector2 delta) {
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->OnFinishOrbit(delta.x, delta.y);
}

void DragZone::OnBeginDrag(PointerEventData& e) {
    // The left third is measured on the screen as it is now.
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->screenWidth = Screen::width();
    // The point where the finger went down, not where it is by the time the drag is recognised.
    OnBeginDrag(e.pressPosition);
}

// Flips y for the camera: a delta of (4, 10) goes on as (4, -10).
void DragZone::OnDrag(PointerEventData& e) { OnDrag(Vector2{e.delta.x, -e.delta.y}); }

void DragZone::OnEndDrag(PointerEventData& e) { OnEndDrag(Vector2{e.delta.x, -e.delta.y}); }
