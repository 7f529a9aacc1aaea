/*
 * Turns the linked point's focus distance into an eased strength and passes it to SetEffect on
 * each report, until the link changes or the object is destroyed.
 */
#include "foundation/BaseFocusEffect.h"

#include "foundation/EasingFunctions.h"
#include "foundation/DynamicScrollPoint.h"

float BaseFocusEffect::Strength(float distance, float minDistance, float minValue, float maxValue, EasingTypes ease) {
    if (minDistance <= 0 || distance > minDistance) return minValue;
    // With minDistance 0.25, a distance of 0.1 gives t = 0.6; at the edge t is 0.
    float t = 1.0f - distance / minDistance;
    return EasingFunctions::Function(ease)(minValue, maxValue, t);
}

void BaseFocusEffect::Link(DynamicScrollPoint* point) {
    // token_ holds one subscription, so the old point is left before the new one is joined.
    if (dynamicScrollPoint) dynamicScrollPoint->OnFocusDistanceChanged.Unsubscribe(token_);
    dynamicScrollPoint = point;
    if (!point) return;
    Ref<BaseFocusEffect> self = this;
    token_ = point->OnFocusDistanceChanged.Subscribe([self](float d) {
        if (self) self->SetEffect(Strength(d, self->minEffectDistance, self->minEffectValue, self->maxEffectValue,
                                           self->interpolation));
    });
}

void BaseFocusEffect::OnDestroy() {
    if (dynamicScrollPoint) dynamicScrollPoint->OnFocusDistanceChanged.Unsubscribe(token_);
}
