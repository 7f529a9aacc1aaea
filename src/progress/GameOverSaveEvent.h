#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: a run lost: difficulty, seconds, coins granted (0).
struct GameOverSaveEvent {
    int mode = 0;
    int duration = 0;
    int coins = 0;

    GameOverSaveEvent() = default;
    GameOverSaveEvent(int mode_, int duration_, int coins_) : mode(mode_), duration(duration_), coins(coins_) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("mode", r.mode);
        v("duration", r.duration);
        v("coins", r.coins);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static GameOverSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<GameOverSaveEvent>(text); }
};
