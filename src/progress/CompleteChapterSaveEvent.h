#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: a chapter completed: chapter, difficulty, seconds, mask piece.
struct CompleteChapterSaveEvent {
    int id = 0;
    int mode = 0;
    int duration = 0;
    int maskPieceID = 0;

    CompleteChapterSaveEvent() = default;
    CompleteChapterSaveEvent(int id_, int mode_, int duration_, int maskPieceID_) : id(id_), mode(mode_), duration(duration_), maskPieceID(maskPieceID_) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("id", r.id);
        v("mode", r.mode);
        v("duration", r.duration);
        v("maskPieceID", r.maskPieceID);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static CompleteChapterSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<CompleteChapterSaveEvent>(text); }
};
