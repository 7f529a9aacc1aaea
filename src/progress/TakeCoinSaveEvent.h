#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: coins gained by a pickup, a video or a social link.
struct TakeCoinSaveEvent {
    int amount = 0;

    TakeCoinSaveEvent() = default;
    explicit TakeCoinSaveEvent(int amount_) : amount(amount_) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("amount", r.amount);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static TakeCoinSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<TakeCoinSaveEvent>(text); }
};
