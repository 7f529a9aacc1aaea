/*
 * Parses stored JSON texts for the event records and walks a named list inside them.
 */
#include "progress/SaveEventRecord.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"

JsonValue SaveEventRecord::Parse(const std::string& text) { return JsonReader::Parse(text); }

bool SaveEventRecord::ReadList(const std::string& text, const char* key,
                               const std::function<bool(const JsonValue&)>& each) {
    if (text.empty()) return true;
    JsonValue v = JsonReader::Parse(text);
    if (!v.IsObject()) return false;
    JsonValue list = v.Get(key);
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return false;
    // Elements before a refused one have already been handed over, so the caller must discard what
    // it collected.
    for (const JsonValue& e : list.Elements())
        if (!each(e)) return false;
    return true;
}
