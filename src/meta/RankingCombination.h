#pragma once
#include <vector>

#include "meta/RankingFilter.h"
#include "meta/RankingItemData.h"
#include "platform/device/Clock.h"

// The cached rows of one filter, kept for the life of the process.
struct RankingCombination {
    std::vector<RankingItemData> rankings;  // in server order
    Clock::TimePoint lastLoadedTime;
    Difficulty difficulty;
    TimeOption time;
    EscapeOption escapeType;
    LocalizationOption localization;
    bool lastRecordUpdated = false;  // the player's last sent score has been placed into this list

    RankingCombination(Difficulty difficulty_, TimeOption time_, EscapeOption escapeType_, LocalizationOption localization_,
                       std::vector<RankingItemData> rows)
        : rankings(std::move(rows)), lastLoadedTime(Clock::UtcNow()), difficulty(difficulty_), time(time_),
          escapeType(escapeType_), localization(localization_) {}

    void OnUpdateData(std::vector<RankingItemData> rows) {
        rankings = std::move(rows);
        lastLoadedTime = Clock::UtcNow();
    }
    RankingFilter filter() const { return {difficulty, escapeType, time, localization}; }
};
