/*
 * Hands HeadLook the position of targetTrans, or skips the frame without one.
 */
#include "ai/HeadLookSimple.h"

#include "platform/core/Transform.h"

bool HeadLookSimple::TargetThisFrame(Vector3& out) {
    if (!targetTrans) return false;
    out = targetTrans->transform().position();
    return true;
}
