/*
 * Small stateless float helpers for clamping, blending, stepping and angles.
 */
#pragma once
#include <algorithm>
#include <cmath>

// Scalar helpers used throughout the game. Angles are in degrees unless a name says otherwise.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    // std::clamp requires lo <= hi; swapped bounds are undefined behaviour.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends return 0 instead of dividing by zero. The ends may run downwards: from 20 to 10,
    // 15 gives 0.5.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // The tolerance scales with the larger magnitude, about 0.001 near 1000; the Epsilon term
    // keeps it above zero, so 0 matches 0 under the strict comparison.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Wraps t into [0, length).
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // Shortest signed turn, in (-180, 180]: from 350 to 10 the difference -340 wraps to 20, and
    // the other way 340 becomes -20.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};
