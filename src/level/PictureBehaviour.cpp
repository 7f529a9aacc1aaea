/*
 * Reports a read picture to the achievements manager by its cuadroID; with no manager the reading
 * is dropped.
 */
#include "level/PictureBehaviour.h"

#include "meta/AchievementsManager.h"

void PictureBehaviour::OnReadMessage() {
    if (AchievementsManager* achievements = AchievementsManager::instance)
        achievements->OnCompleteAchievementCustomStep(AchievementType::HISTORY, AchievementTarget::COMPLETE, cuadroID);
}
