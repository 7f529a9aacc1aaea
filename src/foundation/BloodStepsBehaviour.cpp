/*
 * Feeds the followed rotation to the footprint particles each frame; missing references are logged
 * once, not every frame.
 */
#include "foundation/BloodStepsBehaviour.h"

#include "platform/core/Log.h"

void BloodStepsBehaviour::Update() {
    if (!particles || !followRotationY) {
        if (!warned_) Log::Debug("BloodStepsBehaviour", "no particles or no transform to follow");
        warned_ = true;
        return;
    }
    particles->main.startRotation = followRotationY->transform().rotation().y;
}
