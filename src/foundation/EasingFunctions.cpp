/*
 * Supplies the easing curves as plain functions and picks one by its enumeration value. The named
 * curves share one helper, which takes the curve's progress from the tween library and scales it
 * to the range asked for. Animation curves take a separate path that scales the curve's own value.
 * Nothing here keeps state, so callers may hold a returned function and call it at any time.
 */
#include "foundation/EasingFunctions.h"

#include <stdexcept>
#include <string>

#include "platform/core/Mathf.h"
#include "platform/tween/EaseFormulas.h"

namespace {
// The ends are returned as given, not through the arithmetic, so they are exact.
float eased(Ease ease, float from, float to, float t) {
    float e = EaseFormulas::Evaluate(ease, t);
    if (e == 0.0f) return from;
    // Rounding could miss the end: from 100000000 to 1, the float sum below would give 0 instead
    // of 1.
    if (e == 1.0f) return to;
    return from + (to - from) * e;
}
}  // namespace

// The clamped linear interpolation (Mathf::Lerp), with exact ends.
float EasingFunctions::Linear(float from, float to, float t) { return eased(Ease::Linear, from, to, t); }

// In starts slowly, Out ends slowly and InOut does both: from 0 to 8 at t = 0.5 they give 2, 6 and
// 4.
float EasingFunctions::QuadraticIn(float from, float to, float t) { return eased(Ease::InQuad, from, to, t); }
float EasingFunctions::QuadraticOut(float from, float to, float t) { return eased(Ease::OutQuad, from, to, t); }
float EasingFunctions::QuadraticInOut(float from, float to, float t) { return eased(Ease::InOutQuad, from, to, t); }
// Steeper than the quadratic set: from 0 to 16 at t = 0.5 the three give 1, 15 and 8.
float EasingFunctions::QuarticIn(float from, float to, float t) { return eased(Ease::InQuart, from, to, t); }
float EasingFunctions::QuarticOut(float from, float to, float t) { return eased(Ease::OutQuart, from, to, t); }
float EasingFunctions::QuarticInOut(float from, float to, float t) { return eased(Ease::InOutQuart, from, to, t); }
float EasingFunctions::QuinticIn(float from, float to, float t) { return eased(Ease::InQuint, from, to, t); }
float EasingFunctions::QuinticOut(float from, float to, float t) { return eased(Ease::OutQuint, from, to, t); }
float EasingFunctions::QuinticInOut(float from, float to, float t) { return eased(Ease::InOutQuint, from, to, t); }
// Between quadratic and quartic: from 0 to 8 at t = 0.5 the three give 1, 7 and 4.
float EasingFunctions::CubicIn(float from, float to, float t) { return eased(Ease::InCubic, from, to, t); }
float EasingFunctions::CubicOut(float from, float to, float t) { return eased(Ease::OutCubic, from, to, t); }
float EasingFunctions::CubicInOut(float from, float to, float t) { return eased(Ease::InOutCubic, from, to, t); }
float EasingFunctions::ExponentialIn(float from, float to, float t) { return eased(Ease::InExpo, from, to, t); }
float EasingFunctions::ExponentialOut(float from, float to, float t) { return eased(Ease::OutExpo, from, to, t); }
float EasingFunctions::ExponentialInOut(float from, float to, float t) { return eased(Ease::InOutExpo, from, to, t); }
float EasingFunctions::CircularIn(float from, float to, float t) { return eased(Ease::InCirc, from, to, t); }
float EasingFunctions::CircularOut(float from, float to, float t) { return eased(Ease::OutCirc, from, to, t); }
float EasingFunctions::CircularInOut(float from, float to, float t) { return eased(Ease::InOutCirc, from, to, t); }
float EasingFunctions::SinusoidalIn(float from, float to, float t) { return eased(Ease::InSine, from, to, t); }
float EasingFunctions::SinusoidalOut(float from, float to, float t) { return eased(Ease::OutSine, from, to, t); }
float EasingFunctions::SinusoidalInOut(float from, float to, float t) { return eased(Ease::InOutSine, from, to, t); }
// The elastic curves swing past the ends, so a result can lie outside from..to; a caller that
// needs a bounded value must clamp it.
float EasingFunctions::ElasticIn(float from, float to, float t) { return eased(Ease::InElastic, from, to, t); }
float EasingFunctions::ElasticOut(float from, float to, float t) { return eased(Ease::OutElastic, from, to, t); }
float EasingFunctions::ElasticInOut(float from, float to, float t) { return eased(Ease::InOutElastic, from, to, t); }
// The bounce curves reverse direction on the way but stay between the two ends.
float EasingFunctions::BounceIn(float from, float to, float t) { return eased(Ease::InBounce, from, to, t); }
float EasingFunctions::BounceOut(float from, float to, float t) { return eased(Ease::OutBounce, from, to, t); }
float EasingFunctions::BounceInOut(float from, float to, float t) { return eased(Ease::InOutBounce, from, to, t); }
// The back curves overshoot: In first dips below from, and Out passes to before settling, when
// from is the smaller.
float EasingFunctions::BackIn(float from, float to, float t) { return eased(Ease::InBack, from, to, t); }
float EasingFunctions::BackOut(float from, float to, float t) { return eased(Ease::OutBack, from, to, t); }
float EasingFunctions::BackInOut(float from, float to, float t) { return eased(Ease::InOutBack, from, to, t); }

EasingFunctions::EasingFunction EasingFunctions::Function(EasingTypes type) {
    using F = float (*)(float, float, float);
    // In the order of EasingTypes.
    static constexpr F kTable[] = {
        &Linear, &QuadraticIn, &QuadraticOut,
        &QuadraticInOut, &QuarticIn, &QuarticOut,
        &QuarticInOut, &QuinticIn, &QuinticOut,
        &QuinticInOut, &CubicIn, &CubicOut,
        &CubicInOut, &ExponentialIn, &ExponentialOut,
        &ExponentialInOut, &CircularIn, &CircularOut,
        &CircularInOut, &SinusoidalIn, &SinusoidalOut,
        &SinusoidalInOut, &ElasticIn, &ElasticOut,
        &ElasticInOut, &BounceIn, &BounceOut,
        &BounceInOut, &BackIn, &BackOut,
        &BackInOut,
    };
    // The enumeration's number is the table position: QuadraticOut must be 2 to reach the third
    // entry.
    int index = static_cast<int>(type);
    // An enum variable can hold a number without a name, so both bounds are checked before the
    // table is read. A type added to the enumeration but not to the table also ends here.
    if (index < 0 || index >= static_cast<int>(std::size(kTable)))
        throw std::out_of_range("EasingFunctions::Function: no easing type " + std::to_string(index));
    return kTable[index];
}

// Only t is clamped, not the curve's value: from 0 to 10, a curve value of 1.2 gives 12. The ends
// are reached only if the curve itself runs from 0 to 1.
float EasingFunctions::CustomCurve(float from, float to, float t, const AnimationCurve& curve) {
    return from + (to - from) * curve.Evaluate(Mathf::Clamp01(t));
}

// The returned function owns its curve, so it stays valid after the caller's curve is gone.
EasingFunctions::EasingFunction EasingFunctions::AnimationCurveFunction(AnimationCurve curve) {
    return [curve = std::move(curve)](float from, float to, float t) { return CustomCurve(from, to, t, curve); };
}

// The order matters: Difference(3, 5) is 2 and Difference(5, 3) is -2.
float EasingFunctions::Difference(float a, float b) { return b - a; }
