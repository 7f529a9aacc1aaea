/*
 * Queues both strokes of a button press at once, the return held back by its delay instead of
 * chained to the first.
 */
#include "level/ButtonDip.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void ButtonDip::Play(Transform& button, const Vector3& rest) {
    // Finishing earlier tweens first keeps repeated presses from measuring the dip from a
    // half-pressed position.
    Tweens::Kill(&button, true);
    const Vector3 down = button.localPosition - button.localRotation * Vector3::up() * kDepth;
    Tweens::DOLocalMove(&button, down, kStroke)->SetEase(Ease::Linear);
    Tweens::DOLocalMove(&button, rest, kStroke)->SetEase(Ease::Linear)->SetDelay(kStroke * 2);
}
