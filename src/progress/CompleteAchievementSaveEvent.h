#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: achievement progress for the server: group id, unit index, steps reached, easter-egg key or "".
struct CompleteAchievementSaveEvent {
    int id = 0;
    int step = 0;
    int progress = 0;
    std::string extra;

    CompleteAchievementSaveEvent() = default;
    CompleteAchievementSaveEvent(int id_, int step_, int progress_, std::string extra_) : id(id_), step(step_), progress(progress_), extra(std::move(extra_)) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("id", r.id);
        v("step", r.step);
        v("progress", r.progress);
        v("extra", r.extra);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static CompleteAchievementSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<CompleteAchievementSaveEvent>(text); }
};
