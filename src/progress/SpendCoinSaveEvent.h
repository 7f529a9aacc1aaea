#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: coins spent inside the level and its windows.
struct SpendCoinSaveEvent {
    int amount = 0;

    SpendCoinSaveEvent() = default;
    explicit SpendCoinSaveEvent(int amount_) : amount(amount_) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("amount", r.amount);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static SpendCoinSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<SpendCoinSaveEvent>(text); }
};
