#pragma once
#include <algorithm>

// A linear change of a level over a time, advanced by the sound manager's clock.
struct SoundRamp {
    bool active = false;
    float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;

    void Start(float current, float target, float seconds) {
        from = current;
        to = target;
        duration = seconds;
        elapsed = 0.0f;
        active = true;
    }
    // Moves the level on by dt seconds; returns true in the step that reaches the target.
    bool Step(float dt, float& level) {
        if (!active) return false;
        elapsed += dt;
        float t = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
        level = from + (to - from) * t;
        if (t < 1.0f) return false;
        active = false;
        return true;
    }
};
