/*
 * Turns the object about its own chosen axes each frame, scaled by frame time so the pace does not
 * depend on the frame rate.
 */
#include "foundation/AutoRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void AutoRotate::Update() {
    float step = Speed * Time::deltaTime();
    transform().Rotate(Vector3(RotateOnX ? step : 0.0f, RotateOnY ? step : 0.0f, RotateOnZ ? step : 0.0f),
                       Space::Self);
}
