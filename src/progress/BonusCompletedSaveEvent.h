#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: dream mode completed: coins, seconds (0).
struct BonusCompletedSaveEvent {
    int amount = 0;
    int duration = 0;

    BonusCompletedSaveEvent() = default;
    BonusCompletedSaveEvent(int amount_, int duration_) : amount(amount_), duration(duration_) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static BonusCompletedSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        BonusCompletedSaveEvent r;
        r.amount = v.GetInt("amount");
        r.duration = v.GetInt("duration");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("amount").Int(amount);
        w.Key("duration").Int(duration);
    }
};
