#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "foundation/EasingTypes.h"

class DynamicScrollPoint;

// An effect that grows as its item nears the middle of a focus list: a distance d (normalised
// scroll units) becomes a strength between minEffectValue (d at or past minEffectDistance) and
// maxEffectValue (d = 0), eased by `interpolation`.
class BaseFocusEffect : public Behaviour {
public:
    Ref<DynamicScrollPoint> dynamicScrollPoint;
    float minEffectDistance = 0.25f;
    float minEffectValue = 0.85f;
    float maxEffectValue = 1.0f;
    EasingTypes interpolation = EasingTypes::QuadraticOut;
    float effectStrength = 1.0f;

    static float Strength(float distance, float minDistance, float minValue, float maxValue, EasingTypes ease);
    // Follows the point's distance from now on.
    void Link(DynamicScrollPoint* point);
    virtual void SetEffect(float strength) { effectStrength = strength; }

    void OnDestroy() override;

private:
    int token_ = 0;
};
