#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: coins gained by a pickup, a video or a social link.
struct TakeCoinSaveEvent {
    int amount = 0;

    TakeCoinSaveEvent() = default;
    explicit TakeCoinSaveEvent(int amount_) : amount(amount_) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static TakeCoinSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        TakeCoinSaveEvent r;
        r.amount = v.GetInt("amount");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("amount").Int(amount);
    }
};
