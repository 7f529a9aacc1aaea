/*
 * Moves a platform through a list of local Z positions, one per accepted touch. Touched holds the
 * guards, OnMoveToNextPosition advances the index and OnMove starts the tweens; isUsing then turns
 * touches away until the platform arrives.
 */
#include "level/ManivelaBalconyBehaviour.h"

#include "platform/audio/SoundManager.h"
#include "platform/tween/Tweens.h"

void ManivelaBalconyBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (isUsing || currentPosition > kLastStep - 1) return;
    OnMoveToNextPosition();
}

void ManivelaBalconyBehaviour::OnMoveToNextPosition() {
    // At step 3 the increment gives 4, the last step, so the crank stops being interactable before
    // the final move.
    if (currentPosition == kLastStep - 1) interactuable = false;
    ++currentPosition;
    OnMove();
}

void ManivelaBalconyBehaviour::OnMove() {
    isUsing = true;
    if (platform)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("dragbigwood", platform->transform().position());
    if (manivela) {
        Transform* crank = &manivela->transform();
        Tweens::DOLocalRotate(crank, crank->localEulerAngles() + Vector3(0, 0, 360), moveDuration, RotateMode::FastBeyond360);
    }
    Ref<ManivelaBalconyBehaviour> self = this;
    // Without a platform or a position for this step no tween would report the end, so isUsing is
    // cleared directly.
    if (!platform || currentPosition >= static_cast<int>(positions.size())) {
        OnMoveComplete();
        return;
    }
    Tweens::DOLocalMoveZ(&platform->transform(), positions[static_cast<size_t>(currentPosition)], moveDuration)
        ->SetEase(moveCurve)
        ->OnComplete([self] {
            if (self) self->OnMoveComplete();
        });
}
