#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/LocalSaveDataEvent.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: a daily reward claimed: coins, day 1 to 7, when (UTC, set at construction).
struct DailyRewardSaveEvent {
    int coins = 0;
    int day = 0;
    std::string date;

    DailyRewardSaveEvent() = default;
    DailyRewardSaveEvent(int coins_, int day_) : coins(coins_), day(day_), date(LocalSaveDataEvent::NowText()) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static DailyRewardSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        DailyRewardSaveEvent r;
        r.coins = v.GetInt("coins");
        r.day = v.GetInt("day");
        r.date = v.GetString("date");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("coins").Int(coins);
        w.Key("day").Int(day);
        w.Key("date").String(date);
    }
};
