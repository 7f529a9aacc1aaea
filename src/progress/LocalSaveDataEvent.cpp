/*
 * Stamps a save event with the current UTC time and moves it to and from JSON through the shared
 * field walker.
 */
#include "progress/LocalSaveDataEvent.h"

#include <utility>

#include "platform/device/Clock.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

LocalSaveDataEvent::LocalSaveDataEvent(DataEventType t, std::string props)
    : type(t), properties(std::move(props)), date(NowText()) {}

std::string LocalSaveDataEvent::NowText() { return Clock::ToInvariantText(Clock::UtcNow()); }

void LocalSaveDataEvent::Write(JsonWriter& w) const { SaveEventRecord::Write(w, *this); }

bool LocalSaveDataEvent::Read(const JsonValue& v, LocalSaveDataEvent& out) {
    // The type alone is required: {"type":0} reads as an event with an empty payload and date,
    // while {"type":"0"} is refused.
    if (!v.IsObject() || !v.Get("type").IsNumber()) return false;
    SaveEventRecord::Read(v, out);
    return true;
}

std::string LocalSaveDataEvent::Describe() const { return std::string(DataEventTypeName(type)) + " " + properties; }
