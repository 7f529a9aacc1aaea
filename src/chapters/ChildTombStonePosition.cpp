/*
 * Records the first child's local position and Euler angles; without a child both fields keep
 * their values.
 */
#include "chapters/ChildTombStonePosition.h"

#include "platform/core/Transform.h"

void ChildTombStonePosition::TakePositionAndRotation() {
    if (transform().childCount() == 0) return;
    Transform* first = transform().GetChild(0);
    localStonePosition = first->localPosition;
    localStoneRotation = first->localEulerAngles();
}
