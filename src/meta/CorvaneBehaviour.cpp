/*
 * Turns a lid between 0 and 179 degrees about x, ignoring touches until the turn ends.
 */
#include "meta/CorvaneBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

void CorvaneBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (!interactuable) return;  // a flip is under way
    interactuable = false;
    const Vector3 target = opened ? Vector3(0, 0, 0) : Vector3(179, 0, 0);
    // The callback runs half a second later, so it checks this Ref in case the lid is gone by
    // then.
    Ref<CorvaneBehaviour> self = this;
    Tweens::DOLocalRotate(&transform(), target, kFlipSeconds)->OnComplete([self] {
        if (!self) return;
        self->opened = !self->opened;
        self->interactuable = true;
    });
}
