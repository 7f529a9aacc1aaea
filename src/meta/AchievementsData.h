#pragma once
#include <vector>

#include "meta/AchievementGroup.h"

// The game's achievements: every group with its server id, type, target, tab, unlocks and units.
// The server knows each group by the number of its type.
struct AchievementsData {
    static std::vector<AchievementGroup> Groups();
    // Pictures that count toward the history group: their cuadroID runs 0 to kHistoryPictures - 1.
    static constexpr int kHistoryPictures = 6;
};
