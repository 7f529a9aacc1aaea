/*
 * Resizes a rectangle by the focus strength: from 100 x 100, strength 0.5 with only useX gives 50
 * x 100.
 */
#include "foundation/SizeDeltaFocusEffect.h"

#include "platform/ui/RectTransform.h"

void SizeDeltaFocusEffect::SetEffect(float strength) {
    BaseFocusEffect::SetEffect(strength);
    if (!rectTransform) return;
    rectTransform->sizeDelta = {useX ? referenceSize.x * strength : referenceSize.x,
                                useY ? referenceSize.y * strength : referenceSize.y};
}
