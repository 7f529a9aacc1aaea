#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: coins spent inside the level and its windows.
struct SpendCoinSaveEvent {
    int amount = 0;

    SpendCoinSaveEvent() = default;
    explicit SpendCoinSaveEvent(int amount_) : amount(amount_) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static SpendCoinSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        SpendCoinSaveEvent r;
        r.amount = v.GetInt("amount");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("amount").Int(amount);
    }
};
