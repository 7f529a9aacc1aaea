/*
 * Feeds HeadLook the position of lookTarget; with no target set the frame is skipped.
 */
#include "ai/HeadLookBalloon.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

bool HeadLookBalloon::TargetThisFrame(Vector3& out) {
    if (Time::deltaTime() == 0.0f || Time::timeScale() == 0.0f || !lookTarget) return false;
    out = lookTarget->transform().position();
    return true;
}
