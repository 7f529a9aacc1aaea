#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: dream mode completed: coins, seconds (0).
struct BonusCompletedSaveEvent {
    int amount = 0;
    int duration = 0;

    BonusCompletedSaveEvent() = default;
    BonusCompletedSaveEvent(int amount_, int duration_) : amount(amount_), duration(duration_) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("amount", r.amount);
        v("duration", r.duration);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static BonusCompletedSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<BonusCompletedSaveEvent>(text); }
};
