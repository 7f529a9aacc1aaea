#pragma once
#include <string>
#include <vector>

#include "progress/LocalSaveDataEvent.h"

// The save-event queue, in the order the events were added. Stored whole under "offline_events" and
// uploaded unchanged as the progress request's "data" field.
struct LocalSaveDataPackage {
    std::vector<LocalSaveDataEvent> events;

    void AddEvent(const LocalSaveDataEvent& e) { events.push_back(e); }
    std::string ToJSON() const;
    // "{}", "" and {"events":[]} all read as the empty queue. A text that is not a queue gives
    // false and leaves `out` empty.
    static bool FromJSON(const std::string& text, LocalSaveDataPackage& out);

    // Appends one event to a queue text that ToJSON wrote, without reading the queue back; false (text
    // unchanged) for any other text.
    static bool AppendToJSON(std::string& text, const LocalSaveDataEvent& e);

    static constexpr const char* kEmptyQueue = "{\"events\":[]}";
};
