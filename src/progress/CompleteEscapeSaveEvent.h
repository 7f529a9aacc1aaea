#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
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

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static CompleteEscapeSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        CompleteEscapeSaveEvent r;
        r.id = v.GetInt("id");
        r.reward = v.GetInt("reward");
        r.coins = v.GetInt("coins");
        r.mode = v.GetInt("mode");
        r.duration = v.GetInt("duration");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("id").Int(id);
        w.Key("reward").Int(reward);
        w.Key("coins").Int(coins);
        w.Key("mode").Int(mode);
        w.Key("duration").Int(duration);
    }
};
