/*
 * Adds the lever, the clip and the hose to the shared spray behaviour, and shows the use button
 * only while the extinguisher is held.
 */
#include "level/ExtintorTakeable.h"

#include "platform/animation/Animation.h"
#include "platform/tween/Tweens.h"
#include "screens/GameUIController.h"

namespace {
const Vector3 kLeverPressed(0, 75, 25), kLeverReleased(0, 75, 0);  // local degrees
}  // namespace

void ExtintorTakeable::UseExtintor() {
    // When Spray refuses, neither the clip nor the lever moves.
    if (!Spray()) return;
    // A clip already running is not started again.
    if (anim && !anim->isPlaying()) anim->Play("use");
    if (gatillo) Tweens::DOLocalRotate(&gatillo->transform(), kLeverPressed, kLeverTime);
}

void ExtintorTakeable::FinishUse() {
    if (anim) anim->Stop();
    SprayTakeable::FinishUse();
    if (gatillo) Tweens::DOLocalRotate(&gatillo->transform(), kLeverReleased, kLeverTime);
}

void ExtintorTakeable::InHand(bool held) {
    if (tubo_on) tubo_on->SetActive(held);
    if (tubo_off) tubo_off->SetActive(!held);
    if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->useExtintorButton, held);
}
