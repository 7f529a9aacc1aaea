/*
 * Moves one transform between two poses with a tween, as a turn or as a slide along local X.
 * Touched starts a move from a settled state, and the tween's completion calls OnFinishAction,
 * which settles the state and makes the collider solid again.
 */
#include "level/ContainerBehaviour.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

void ContainerBehaviour::Initialize() {
    // With no separate moving part set, the object itself moves.
    if (!trans) trans = gameObject();
    trans->transform().SetLocalEulerAngles(startingState == containerState::CLOSED ? rotationClosed : rotationOpened);
    state = startingState;
    if (auto* own = gameObject()->GetComponent<Collider>()) collider = own;
    SetColliders(true);
}

void ContainerBehaviour::Touched(bool byPlayer) {
    const bool opening = state == containerState::CLOSED;
    // A touch during OPENING or CLOSING is ignored, so a move ends before it can be reversed.
    if (!opening && state != containerState::OPENED) return;
    // When someone other than the player works it, the collider is only a trigger until
    // OnFinishAction, so the moving part does not block them.
    if (!byPlayer) SetColliders(false);
    Transform* t = &trans->transform();
    Tweens::Kill(t);
    const float seconds = opening ? actionTime : closeTime;
    TweenPtr tween = type == containerType::DRAWER
                         ? Tweens::DOLocalMoveX(t, opening ? drawerOpened : drawerClosed, seconds)
                         : Tweens::DOLocalRotate(t, opening ? rotationOpened : rotationClosed, seconds);
    if (const auto& curve = opening ? openCurve : closeCurve) tween->SetEase(*curve);
    tween->OnComplete([self = Ref<ContainerBehaviour>(this)] {
        if (self) self->OnFinishAction();
    });
    state = opening ? containerState::OPENING : containerState::CLOSING;
}

void ContainerBehaviour::OnFinishAction() {
    if (state == containerState::OPENING) state = containerState::OPENED;
    else if (state == containerState::CLOSING) state = containerState::CLOSED;
    SetColliders(true);
}

void ContainerBehaviour::SetColliders(bool solid) {
    if (collider) collider->isTrigger = !solid;
}
