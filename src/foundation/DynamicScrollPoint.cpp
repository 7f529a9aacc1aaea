/*
 * Lets the base class update first, so listeners receive the resulting distance.
 */
#include "foundation/DynamicScrollPoint.h"

void DynamicScrollPoint::UpdateDistance(Vector2 scrollPosition) {
    ScrollPoint::UpdateDistance(scrollPosition);
    OnFocusDistanceChanged.Invoke(distance);
}
