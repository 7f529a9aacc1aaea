#include "player/DragZone.h"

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
