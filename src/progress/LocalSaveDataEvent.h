#pragma once
#include <string>

#include "progress/DataEventType.h"

class JsonWriter;
class JsonValue;

// One queued save event: its type, the compact JSON text of its payload record (kept as a text, so
// in the queue it is a string with escaped quotes) and the UTC time it was made.
struct LocalSaveDataEvent {
    DataEventType type = DataEventType::TAKE_COIN;
    std::string properties;
    std::string date;

    LocalSaveDataEvent() = default;
    // Stamps the current UTC time.
    LocalSaveDataEvent(DataEventType type, std::string properties);

    // UTC now as the queue writes it: "MM/dd/yyyy HH:mm:ss", the same whatever the locale.
    static std::string NowText();

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("type", r.type);
        v("properties", r.properties);
        v("date", r.date);
    }
    void Write(JsonWriter& w) const;
    // False when the value is not an event record.
    static bool Read(const JsonValue& v, LocalSaveDataEvent& out);
    // "TAKE_COIN {"amount":5}": for diagnostics.
    std::string Describe() const;
};
