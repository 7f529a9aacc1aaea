/*
 * Runs the layout steps by hand in a fixed order, horizontal before vertical and the group before
 * the fitter. An unset or disabled one is skipped and the other still runs.
 */
#include "foundation/ForceLayoutInitialization.h"

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"

void ForceLayoutInitialization::Force() {
    if (LayoutGroup* group = layoutGroup.get(); group && group->enabled()) {
        group->CalculateLayoutInputHorizontal();
        group->SetLayoutHorizontal();
        group->CalculateLayoutInputVertical();
        group->SetLayoutVertical();
    }
    if (ContentSizeFitter* fitter = contentSizeFitter.get(); fitter && fitter->enabled()) {
        fitter->SetLayoutHorizontal();
        fitter->SetLayoutVertical();
    }
}
