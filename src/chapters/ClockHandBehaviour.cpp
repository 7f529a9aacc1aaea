/*
 * Moves the knob and the visible hand one step per accepted touch and counts the position that is
 * compared with the target. `canRotate` is cleared when a step starts and set again when the
 * knob's tween ends, so steps do not overlap.
 */
#include "chapters/ClockHandBehaviour.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {
// The local rotation of `t` turned by `degrees` about its own `axis`.
Quaternion Turned(const Transform& t, const Vector3& axis, float degrees) {
    return t.localRotation * Quaternion::AngleAxis(degrees, axis);
}
}  // namespace

void ClockHandBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    TouchableElement::Touched(byPlayer, trapPlayer, zb);
    if (canRotate) Rotate();  // a touch while it turns is ignored
}

void ClockHandBehaviour::Rotate() {
    if (SoundManager* s = SoundManager::Instance())
        s->PlaySound3DAtPoint("clockhand", hand ? hand->transform().position() : transform().position());
    canRotate = false;
    // The goal is reckoned from the present rotation, so a step begun in mid-turn would leave the
    // knob between positions.
    Tweens::DOLocalRotateQuaternion(&transform(), Turned(transform(), Vector3::up(), kStepDegrees), smoothTime)
        ->SetEase(Ease::Linear)
        ->OnComplete([self = Ref<ClockHandBehaviour>(this)] {
            if (self) self->OnFinishRotation();
        });
    if (hand) {
        Transform& h = hand->transform();
        Tweens::DOLocalRotateQuaternion(&h, Turned(h, Vector3::forward(), -kStepDegrees), smoothTime)->SetEase(Ease::Linear);
    }
    // Counted at once, before the turn is seen to finish; position 11 wraps to 0.
    currentRotation = (currentRotation + 1) % kPositions;
}
