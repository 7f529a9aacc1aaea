#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

// A mouse look for computer builds: while the left button is held the mouse turns the object, with the
// pitch clamped and both angles smoothed.
class SmoothMouseLook : public Behaviour {
public:
    float sensitivity = 5.0f;
    float smoothing = 0.05f;   // seconds
    Vector2 yclamp{-70, 70};   // pitch limits, degrees

    void Update() override;

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

private:
    float yaw_ = 0, pitch_ = 0;
    float smoothYaw_ = 0, smoothPitch_ = 0;
    float yawVelocity_ = 0, pitchVelocity_ = 0;
};
