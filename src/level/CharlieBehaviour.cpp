/*
 * A touch draws a random angle, duration and curve and hands them to one tween. `moving` drops
 * further touches until that tween's completion callback runs AnimationFinish.
 */
#include "level/CharlieBehaviour.h"

#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

void CharlieBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    // The early return on an empty rotation list also keeps the index draw below from running over
    // no elements.
    if (moving || !lapiz || possibleRotations.empty()) return;
    moving = true;
    interactuable = false;
    const float r = possibleRotations[static_cast<size_t>(Random::Range(0, static_cast<int>(possibleRotations.size())))];
    lastDuration = Random::Range(kShortest, kLongest);
    TweenPtr spin = Tweens::DOLocalRotate(&lapiz->transform(), Vector3(0, r, 0), lastDuration, RotateMode::FastBeyond360);
    if (!possibleCurves.empty())
        spin->SetEase(possibleCurves[static_cast<size_t>(Random::Range(0, static_cast<int>(possibleCurves.size())))]);
    Ref<CharlieBehaviour> self = this;
    spin->OnComplete([self] {
        if (self) self->AnimationFinish();
    });
}

void CharlieBehaviour::AnimationFinish() {
    moving = false;
    interactuable = true;
}
