/*
 * Scales the per-second rate by the frame's time and multiplies it on the right, so the turn is
 * about the local axes.
 */
#include "level/HeliceBehaviour.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"

void HeliceBehaviour::Update() {
    const Vector3 step = rotation * Time::deltaTime();
    transform().localRotation = transform().localRotation * Quaternion::Euler(step.x, step.y, step.z);
}
