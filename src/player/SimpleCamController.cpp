/*
 * Turns drags into a yaw and a clamped pitch, which LateUpdate applies: the camera eases to both,
 * the player takes the yaw at once.
 */
#include "player/SimpleCamController.h"

#include <algorithm>

#include "platform/core/Quaternion.h"
#include "platform/core/Time.h"

void SimpleCamController::OnDrag(float dx, float dy) {
    if (!draging) return;
    float speed = sensivityValue * Time::deltaTime();
    desiredX += dx * speed;
    desiredY = std::clamp(desiredY + dy * speed, -kPitchLimit, kPitchLimit);
}

// After every frame.
void SimpleCamController::LateUpdate() {
    if (eyesPosition) transform().SetPosition(eyesPosition->transform().position());
    if (camTransform) {
        Transform& cam = camTransform->transform();
        // Covers a share of the remaining turn: 0.4 of it at 0.02 s a frame.
        cam.SetRotation(Quaternion::Slerp(cam.rotation(), Quaternion::Euler(desiredY, desiredX, 0), 20.0f * Time::deltaTime()));
    }
    if (player) player->transform().SetRotation(Quaternion::Euler(0, desiredX, 0));
}
