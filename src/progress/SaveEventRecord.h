#pragma once
#include <functional>
#include <string>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/DataEventType.h"

// Helpers shared by the save-event records. Each record lists its fields once, in stored order, as
// `template <class Self, class Visit> static void Fields(Self& r, Visit&& v)` calling v(key, field)
// per field; writing walks the list into one compact JSON object and reading walks it back by name
// (a missing field reads as 0 or "").
struct SaveEventRecord {
    template <class Record>
    static void Write(JsonWriter& w, const Record& r) {
        w.BeginObject();
        Record::Fields(r, [&w](const char* key, const auto& value) { WriteValue(w.Key(key), value); });
        w.EndObject();
    }
    template <class Record>
    static std::string ToJSON(const Record& r) {
        JsonWriter w;
        Write(w, r);
        return w.ToString();
    }
    template <class Record>
    static void Read(const JsonValue& v, Record& r) {
        Record::Fields(r, [&v](const char* key, auto& value) { ReadValue(v.Get(key), value); });
    }
    template <class Record>
    static Record FromJSON(const std::string& text) {
        Record r;
        Read(Parse(text), r);
        return r;
    }

    // Parses a payload text; an unreadable text gives an invalid value whose fields read empty.
    static JsonValue Parse(const std::string& text);
    // Reads the list under `key` of a stored object text, calling `each` per element until it says
    // false. "" and an object without the key are an empty list; any other shape gives false.
    static bool ReadList(const std::string& text, const char* key, const std::function<bool(const JsonValue&)>& each);

    // The field types the records use; an event type is stored as its number.
    static void WriteValue(JsonWriter& w, int value) { w.Int(value); }
    static void WriteValue(JsonWriter& w, const std::string& value) { w.String(value); }
    static void WriteValue(JsonWriter& w, DataEventType value) { w.Int(static_cast<int>(value)); }
    static void ReadValue(const JsonValue& v, int& value) { value = v.AsInt(); }
    static void ReadValue(const JsonValue& v, std::string& value) { value = v.AsString(); }
    static void ReadValue(const JsonValue& v, DataEventType& value) { value = static_cast<DataEventType>(v.AsInt()); }
};
