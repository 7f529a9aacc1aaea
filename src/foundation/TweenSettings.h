#pragma once
#include "foundation/EasingTypes.h"
#include "foundation/TweenRepeat.h"
#include "platform/animation/AnimationCurve.h"

// How a scene component animates: an easing type or a curve of its own, a length, the clock and the
// repetition. Scene data.
struct TweenSettings {
    bool eased = true;
    bool useCustomCurve = false;
    EasingTypes easing = EasingTypes::QuadraticOut;
    AnimationCurve animationCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    float animationLength = 1.0f;  // seconds
    bool unscaledTime = false;
    TweenRepeat animationRepeat = TweenRepeat::Once;
};
