#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: achievement progress for the server: group id, unit index, steps reached, easter-egg key or "".
struct CompleteAchievementSaveEvent {
    int id = 0;
    int step = 0;
    int progress = 0;
    std::string extra;

    CompleteAchievementSaveEvent() = default;
    CompleteAchievementSaveEvent(int id_, int step_, int progress_, std::string extra_) : id(id_), step(step_), progress(progress_), extra(std::move(extra_)) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static CompleteAchievementSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        CompleteAchievementSaveEvent r;
        r.id = v.GetInt("id");
        r.step = v.GetInt("step");
        r.progress = v.GetInt("progress");
        r.extra = v.GetString("extra");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("id").Int(id);
        w.Key("step").Int(step);
        w.Key("progress").Int(progress);
        w.Key("extra").String(extra);
    }
};
