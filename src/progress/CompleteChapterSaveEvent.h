#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: a chapter completed: chapter, difficulty, seconds, mask piece.
struct CompleteChapterSaveEvent {
    int id = 0;
    int mode = 0;
    int duration = 0;
    int maskPieceID = 0;

    CompleteChapterSaveEvent() = default;
    CompleteChapterSaveEvent(int id_, int mode_, int duration_, int maskPieceID_) : id(id_), mode(mode_), duration(duration_), maskPieceID(maskPieceID_) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static CompleteChapterSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        CompleteChapterSaveEvent r;
        r.id = v.GetInt("id");
        r.mode = v.GetInt("mode");
        r.duration = v.GetInt("duration");
        r.maskPieceID = v.GetInt("maskPieceID");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("id").Int(id);
        w.Key("mode").Int(mode);
        w.Key("duration").Int(duration);
        w.Key("maskPieceID").Int(maskPieceID);
    }
};
