/*
 * Caches where the list must stand to centre this point, and how far away that is. SetDirty marks
 * the cached position stale; the next CenteredPosition call measures it through the controller.
 */
#include "foundation/ScrollPoint.h"

#include "foundation/ScrollFocusController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

void ScrollPoint::Awake() {
    if (!rect) rect = gameObject()->GetComponent<RectTransform>();
}

void ScrollPoint::SetDirty(bool value) {
    dirty = value;
    OnDirty.Invoke(this);
}

Vector2 ScrollPoint::CenteredPosition() {
    // Without a controller or rectangle the stored value is returned and the flags stay, so
    // measuring waits until both are set.
    if (controller && rect && (dirty || _alwaysRecalculatePosition || !initialized)) {
        centeredPosition = controller->CenteredPositionOf(*rect);
        initialized = true;
        dirty = false;
    }
    return centeredPosition;
}

void ScrollPoint::UpdateDistance(Vector2 scrollPosition) {
    distance = controller ? controller->Distance(CenteredPosition(), scrollPosition) : 0;
}
