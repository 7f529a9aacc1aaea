/*
 * Lets HeadLook aim at the camera only in frames that Follows accepts. The camera comes from
 * Setup, which the base class runs in Start; without it or the nun, the frame is skipped.
 */
#include "ai/HeadLookVexmoor.h"

#include "ai/ZombieBehaviour.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

bool HeadLookVexmoor::Follows(const ZombieBehaviour& nun, float timeScale) {
    using S = ZombieBehaviour::NunState;
    const bool studiesDoll = nun.state == S::LOOKING_DOLL;
    if (timeScale == 0.0f) return false;
    if (nun.ghostMode && !studiesDoll) return false;
    if (nun.state == S::NONE) return false;
    // Tested before the doll exception below, so climbing, like stopped time, overrides it.
    if (nun.animState == ZombieBehaviour::ZombieAnimation::CLIMBING) return false;
    return studiesDoll || (nun.canSeePlayer && nun.isInFov);
}

void HeadLookVexmoor::Setup() {
    if (Camera* cam = Camera::main()) mainCam = cam->gameObject();
}

bool HeadLookVexmoor::TargetThisFrame(Vector3& out) {
    if (!nun || !mainCam || !Follows(*nun, Time::timeScale())) return false;
    out = mainCam->transform().position();
    return true;
}
