#include "player/MaskChargeAnimation.h"

#include "meta/AchievementsManager.h"
#include "platform/animation/Animation.h"

void MaskChargeAnimation::OnLeaveMask() {
    StopCoroutine("Charging");
    StartCoroutine("Charging", Charging());
}

Routine MaskChargeAnimation::Charging() {
    isChargedCompletely = false;
    if (effect) effect->SetActive(true);
    if (anim && !animationName.empty()) {
        if (AnimationState* s = anim->GetState(animationName)) s->SetNormalizedTime(0);
        anim->Play(animationName);
    }
    co_await WaitForSeconds(animationDuration);
    if (effect) effect->SetActive(false);
    isChargedCompletely = true;
    if (!firstTimePlayed) {
        firstTimePlayed = true;
        if (AchievementsManager* a = AchievementsManager::instance)
            a->OnCompleteAchievementAll(AchievementType::COMPLETE_MASK, AchievementTarget::COMPLETE);
    }
}
