#pragma once
#include <string>
#include <utility>

#include "progress/LocalSaveDataEvent.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: a daily reward claimed: coins, day 1 to 7, when (UTC, set at construction).
struct DailyRewardSaveEvent {
    int coins = 0;
    int day = 0;
    std::string date;

    DailyRewardSaveEvent() = default;
    DailyRewardSaveEvent(int coins_, int day_) : coins(coins_), day(day_), date(LocalSaveDataEvent::NowText()) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("coins", r.coins);
        v("day", r.day);
        v("date", r.date);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static DailyRewardSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<DailyRewardSaveEvent>(text); }
};
