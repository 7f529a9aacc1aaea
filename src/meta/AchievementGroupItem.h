#pragma once
#include <string>

#include "meta/AchievementGroup.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Image;
class Text;

// A group's entry in the achievements window's list: title, description, a medal and a progress bar.
// It reads its group from the manager's list each time, so it always shows the current steps.
class AchievementGroupItem : public Behaviour {
public:
    AchievementGroup* groupData = nullptr;  // in AchievementsManager::achievements, which never changes size
    Ref<Text> nameTxt, descriptionTxt;
    Ref<Image> icon, progress_foreground;
    std::string disabledProgressSprite, enabledProgressSprite;

    void Initialize(AchievementGroup* group);
    void UpdateData();
    // Complete units over all units, 0 to 1; a group without units shows an empty bar.
    void UpdateProgressBar();
    void OnSelectAchievement();
    void OnDeselectAchievement();
    // The item's button.
    void OnClickSelectAchievement();
};
