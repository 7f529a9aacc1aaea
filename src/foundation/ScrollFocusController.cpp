#include "foundation/ScrollFocusController.h"

#include "foundation/ScrollPoint.h"
#include "platform/core/Mathf.h"

void ScrollFocusController::CenterAndFocus(ScrollPoint* point) {
    if (!point) return;
    ScrollPoint* current = CurrentFocusPoint.PropertyValue().get();
    if (current == point) {
        CenterOn(point);
        return;
    }
    if (current) current->OnFocusLost.Invoke();
    CenterOn(point);
    point->OnFocus.Invoke();
    CurrentFocusPoint = Ref<ScrollPoint>(point);
}

void ScrollFocusController::CenterOn(ScrollPoint* point) {
    if (!point) return;
    normalizedPosition = {Mathf::Clamp01(point->centeredPosition.x), Mathf::Clamp01(point->centeredPosition.y)};
}
