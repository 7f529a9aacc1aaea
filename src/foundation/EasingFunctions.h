#pragma once
#include <functional>

#include "foundation/EasingTypes.h"
#include "platform/animation/AnimationCurve.h"

// Easing between two values: each function returns from + (to - from) x e(t) with t clamped to
// [0, 1], so every one gives `from` at t = 0 and `to` at t = 1, and runs downwards when from > to.
// The curves are the tween library's (EaseFormulas).
struct EasingFunctions {
    using EasingFunction = std::function<float(float from, float to, float t)>;

    // The function of a type. A value outside the enumeration throws std::out_of_range: the one
    // failure of the utility kit, which only a corrupt scene value can cause.
    static EasingFunction Function(EasingTypes type);

    static float Linear(float from, float to, float t);
    static float QuadraticIn(float from, float to, float t);
    static float QuadraticOut(float from, float to, float t);
    static float QuadraticInOut(float from, float to, float t);
    static float QuarticIn(float from, float to, float t);
    static float QuarticOut(float from, float to, float t);
    static float QuarticInOut(float from, float to, float t);
    static float QuinticIn(float from, float to, float t);
    static float QuinticOut(float from, float to, float t);
    static float QuinticInOut(float from, float to, float t);
    static float CubicIn(float from, float to, float t);
    static float CubicOut(float from, float to, float t);
    static float CubicInOut(float from, float to, float t);
    static float ExponentialIn(float from, float to, float t);
    static float ExponentialOut(float from, float to, float t);
    static float ExponentialInOut(float from, float to, float t);
    static float CircularIn(float from, float to, float t);
    static float CircularOut(float from, float to, float t);
    static float CircularInOut(float from, float to, float t);
    static float SinusoidalIn(float from, float to, float t);
    static float SinusoidalOut(float from, float to, float t);
    static float SinusoidalInOut(float from, float to, float t);
    static float ElasticIn(float from, float to, float t);
    static float ElasticOut(float from, float to, float t);
    static float ElasticInOut(float from, float to, float t);
    static float BounceIn(float from, float to, float t);
    static float BounceOut(float from, float to, float t);
    static float BounceInOut(float from, float to, float t);
    static float BackIn(float from, float to, float t);
    static float BackOut(float from, float to, float t);
    static float BackInOut(float from, float to, float t);

    // from + (to - from) x curve(t clamped to [0, 1]).
    static float CustomCurve(float from, float to, float t, const AnimationCurve& curve);
    static EasingFunction AnimationCurveFunction(AnimationCurve curve);
    // b - a.
    static float Difference(float a, float b);
};
