#pragma once
#include <string>

#include "meta/AchievementSection.h"
#include "platform/core/Ref.h"

class CustomCheckBoxBehaviour;

// A tab of the achievements window.
struct AchievementSectionItem {
    AchievementSection section = AchievementSection::ESCAPE;
    std::string name;  // its label's term
    int id = 0;        // the tab's number
    Ref<CustomCheckBoxBehaviour> item;
};
