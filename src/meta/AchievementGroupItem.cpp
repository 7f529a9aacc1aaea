/*
 * Shows one achievement group in a list and swaps its sprites on selection. Initialize stores the
 * group, fills in the texts and bar and starts with the unselected look. A click is only passed to
 * the manager, and the select and deselect methods change the sprites. Widgets that are not set
 * are skipped.
 */
#include "meta/AchievementGroupItem.h"

#include <algorithm>

#include "meta/AchievementsManager.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void AchievementGroupItem::Initialize(AchievementGroup* group) {
    // The pointer is kept, not a copy, so the group must outlive this item; a later UpdateData
    // then shows its new state.
    groupData = group;
    UpdateData();
    OnDeselectAchievement();
}

void AchievementGroupItem::UpdateData() {
    if (!groupData) return;
    if (nameTxt) nameTxt->text = Localization::GetTranslation(groupData->achievementGroupName);
    if (descriptionTxt) descriptionTxt->text = Localization::GetTranslation(groupData->description);
    UpdateProgressBar();
}

void AchievementGroupItem::UpdateProgressBar() {
    if (!groupData || !progress_foreground) return;
    const size_t n = groupData->units.size();
    // Only whole units count: 2 complete units of 5 fill 0.4 of the bar, and a third at 9 of 10
    // steps adds nothing. The zero test avoids dividing by zero.
    progress_foreground->fillAmount =
        n == 0 ? 0.0f : std::clamp(static_cast<float>(groupData->completedUnitAmount()) / static_cast<float>(n), 0.0f, 1.0f);
}

void AchievementGroupItem::OnSelectAchievement() {
    // The medal's sprite comes from the manager, the bar's from this item, so without a manager
    // the bar still changes.
    if (icon && AchievementsManager::instance) icon->sprite = AchievementsManager::instance->selectedIcon;
    if (progress_foreground) progress_foreground->sprite = enabledProgressSprite;
}

void AchievementGroupItem::OnDeselectAchievement() {
    if (icon && AchievementsManager::instance) icon->sprite = AchievementsManager::instance->notSelectedIcon;
    if (progress_foreground) progress_foreground->sprite = disabledProgressSprite;
}

void AchievementGroupItem::OnClickSelectAchievement() {
    if (AchievementsManager::instance) AchievementsManager::instance->OnSelectAchievement(this);
}
