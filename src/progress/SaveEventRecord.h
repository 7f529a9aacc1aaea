#pragma once
#include <functional>
#include <string>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

// Helpers shared by the save-event payload records: each writes its fields in declaration order
// into one compact JSON object and reads them back by name (a missing field reads as 0 or "").
struct SaveEventRecord {
    template <class Record>
    static std::string ToJSON(const Record& r) {
        JsonWriter w;
        w.BeginObject();
        r.WriteFields(w);
        w.EndObject();
        return w.ToString();
    }
    // Parses a payload text; an unreadable text gives an invalid value whose fields read empty.
    static JsonValue Parse(const std::string& text);
    // Reads the list under `key` of a stored object text, calling `each` per element until it says
    // false. "" and an object without the key are an empty list; any other shape gives false.
    static bool ReadList(const std::string& text, const char* key, const std::function<bool(const JsonValue&)>& each);
};
