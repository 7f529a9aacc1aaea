/*
 * Adds mouse motion to a pair of target angles, moves a smoothed pair toward them and writes the
 * smoothed pair as the local rotation. The velocities carried from frame to frame keep that motion
 * continuous when the target changes.
 */
#include "player/SmoothMouseLook.h"

#include <algorithm>
#include <cmath>

#include "foundation/Input.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// A critically damped step toward `target` over `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothing is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    return target + (change + temp) * e;
}
}  // namespace

// Every frame.
void SmoothMouseLook::Update() {
    // With the button up the easing stops too; angles and velocities wait for the next press.
    if (!Input::GetMouseButton(MouseButton::Left)) return;
    yaw_ += Input::GetAxis("Mouse X") * sensitivity;
    pitch_ = std::clamp(pitch_ + Input::GetAxis("Mouse Y") * sensitivity, yclamp.x, yclamp.y);
    float dt = Time::deltaTime();
    smoothYaw_ = SmoothDamp(smoothYaw_, yaw_, yawVelocity_, smoothing, dt);
    smoothPitch_ = SmoothDamp(smoothPitch_, pitch_, pitchVelocity_, smoothing, dt);
    transform().localRotation = Quaternion::Euler(smoothPitch_, smoothYaw_, 0);
}
