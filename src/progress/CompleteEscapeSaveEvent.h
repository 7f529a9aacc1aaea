#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: an escape: route, coins rewarded, an extra coin count (0), difficulty, seconds.
struct CompleteEscapeSaveEvent {
    int id = 0;
    int reward = 0;
    int coins = 0;
    int mode = 0;
    int duration = 0;

    CompleteEscapeSaveEvent() = default;
    CompleteEscapeSaveEvent(int id_, int coins_, int reward_, int mode_, int duration_) : id(id_), reward(reward_), coins(coins_), mode(mode_), duration(duration_) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("id", r.id);
        v("reward", r.reward);
        v("coins", r.coins);
        v("mode", r.mode);
        v("duration", r.duration);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static CompleteEscapeSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<CompleteEscapeSaveEvent>(text); }
};
