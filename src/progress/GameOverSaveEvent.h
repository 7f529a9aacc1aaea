#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: a run lost: difficulty, seconds, coins granted (0).
struct GameOverSaveEvent {
    int mode = 0;
    int duration = 0;
    int coins = 0;

    GameOverSaveEvent() = default;
    GameOverSaveEvent(int mode_, int duration_, int coins_) : mode(mode_), duration(duration_), coins(coins_) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static GameOverSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        GameOverSaveEvent r;
        r.mode = v.GetInt("mode");
        r.duration = v.GetInt("duration");
        r.coins = v.GetInt("coins");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("mode").Int(mode);
        w.Key("duration").Int(duration);
        w.Key("coins").Int(coins);
    }
};
