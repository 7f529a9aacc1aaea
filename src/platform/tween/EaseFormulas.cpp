/*
 * Turns a tween's progress into the fraction of the way travelled. The public Evaluate clamps the
 * progress and answers the two ends itself, then hands the open range between them to a switch
 * with one formula per curve. The in-out forms join two halves that meet at 0.5, and the bounce
 * forms are all built from BounceOut. Nothing is stored between calls, so the same input gives the
 * same result.
 */
#include "platform/tween/EaseFormulas.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace {
constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949094f;  // kBack x 1.525
constexpr float kElasticPeriod = 0.4f;
constexpr float kElasticShift = 0.1f;  // period / 4 at amplitude 1

bool nearZero(float t) { return Mathf::Approximately(t, 0.0f); }
bool nearOne(float t) { return Mathf::Approximately(t, 1.0f); }

// A sine that crosses zero at v = 0.1 and is -1 at v = 0. That -1 is what makes the in form reach
// 1 at its end and the out form start from 0.
float elasticWave(float v) { return std::sin((v - kElasticShift) * 2.0f * kPi / kElasticPeriod); }

float evaluate(Ease ease, float t) {
    float u = 2.0f * t;  // the in-out forms run each half over u in [0, 2]
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // Both halves give 0.5 at u = 1. For t = 0.75, u is 1.5 and the second half gives -(0.5 *
        // -1.5 - 1) / 2 = 0.875.
        case Ease::InOutQuad: return u < 1.0f ? u * u / 2.0f : -((u - 1.0f) * (u - 3.0f) - 1.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        // The base is negative below t = 1, which std::pow accepts because the exponent is a whole
        // number: t = 0.5 gives -0.125 + 1 = 0.875.
        case Ease::OutCubic: return std::pow(t - 1.0f, 3.0f) + 1.0f;
        case Ease::InOutCubic: return u < 1.0f ? u * u * u / 2.0f : (std::pow(u - 2.0f, 3.0f) + 2.0f) / 2.0f;
        case Ease::InQuart: return std::pow(t, 4.0f);
        // An even power loses the sign of t - 1, so it is subtracted from 1 where the odd powers
        // are added: t = 0.5 gives 1 - 0.0625 = 0.9375.
        case Ease::OutQuart: return 1.0f - std::pow(t - 1.0f, 4.0f);
        case Ease::InOutQuart:
            return u < 1.0f ? std::pow(u, 4.0f) / 2.0f : -(std::pow(u - 2.0f, 4.0f) - 2.0f) / 2.0f;
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return std::pow(t - 1.0f, 5.0f) + 1.0f;
        case Ease::InOutQuint:
            return u < 1.0f ? std::pow(u, 5.0f) / 2.0f : (std::pow(u - 2.0f, 5.0f) + 2.0f) / 2.0f;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return (1.0f - std::cos(t * kPi)) / 2.0f;
        // 1024^(t - 1) is 2^(10(t - 1)), which is still 1/1024 at t = 0; the test removes that
        // jump.
        case Ease::InExpo: return nearZero(t) ? 0.0f : std::pow(1024.0f, t - 1.0f);
        case Ease::OutExpo: return nearOne(t) ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (nearZero(t)) return 0.0f;
            if (nearOne(t)) return 1.0f;
            return u < 1.0f ? std::pow(1024.0f, u - 1.0f) / 2.0f : (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f))) / 2.0f;
        // Needs t within [0, 1], or the root would be of a negative number. For t = 0.6 it gives 1
        // - 0.8 = 0.2.
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return u < 1.0f ? -(std::sqrt(1.0f - u * u) - 1.0f) / 2.0f
                            : (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            if (nearZero(t)) return 0.0f;
            if (nearOne(t)) return 1.0f;
            return -std::pow(2.0f, 10.0f * (t - 1.0f)) * elasticWave(t - 1.0f);
        case Ease::OutElastic:
            if (nearZero(t)) return 0.0f;
            if (nearOne(t)) return 1.0f;
            return std::pow(2.0f, -10.0f * t) * elasticWave(t) + 1.0f;
        case Ease::InOutElastic: {
            if (nearZero(t)) return 0.0f;
            if (nearOne(t)) return 1.0f;
            float v = u - 1.0f;
            return u < 1.0f ? -0.5f * std::pow(2.0f, 10.0f * v) * elasticWave(v)
                            : 0.5f * std::pow(2.0f, -10.0f * v) * elasticWave(v) + 1.0f;
        }
        // Negative until t passes about 0.63, which is the pull backwards: t = 0.5 gives about
        // -0.088.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            float v = t - 1.0f;
            return v * v * ((kBack + 1.0f) * v + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            constexpr float s = kBackInOut;
            if (u < 1.0f) return u * u * ((s + 1.0f) * u - s) / 2.0f;
            float v = u - 2.0f;
            return (v * v * ((s + 1.0f) * v + s) + 2.0f) / 2.0f;
        }
        // The out curve turned round in both time and value.
        case Ease::InBounce: return 1.0f - EaseFormulas::BounceOut(1.0f - t);
        case Ease::OutBounce: return EaseFormulas::BounceOut(t);
        case Ease::InOutBounce:
            // Each half squeezes a whole bounce into half the time and half the height: t = 0.25
            // gives (1 - BounceOut(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1.0f - EaseFormulas::BounceOut(1.0f - 2.0f * t)) / 2.0f
                            : EaseFormulas::BounceOut(2.0f * t - 1.0f) / 2.0f + 0.5f;
    }
    // Reached only by a value that is not one of the enum's names.
    return t;
}
}  // namespace

float EaseFormulas::BounceOut(float t) {
    // k is 2.75 squared, so the first arc reaches 1 at t = 1/2.75. The later arcs are the same
    // parabola shifted to the middle of their span and raised so that they touch 1 at its edges:
    // at t = 2/2.75 the second is 0.25 + 0.75. Changing one constant alone breaks the joins.
    constexpr float k = 7.5625f;
    if (t < 1.0f / 2.75f) return k * t * t;
    if (t < 2.0f / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

float EaseFormulas::Evaluate(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    // The ends are exact whatever the rounding of the curve's arithmetic, so a finished tween sits
    // exactly on its end value.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    return evaluate(ease, t);
}
