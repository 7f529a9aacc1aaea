#include "progress/LocalSaveDataEvent.h"

#include <utility>

#include "platform/device/Clock.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

LocalSaveDataEvent::LocalSaveDataEvent(DataEventType t, std::string props)
    : type(t), properties(std::move(props)), date(NowText()) {}

std::string LocalSaveDataEvent::NowText() { return Clock::ToInvariantText(Clock::UtcNow()); }

void LocalSaveDataEvent::Write(JsonWriter& w) const {
    w.BeginObject();
    w.Key("type").Int(static_cast<int>(type));
    w.Key("properties").String(properties);
    w.Key("date").String(date);
    w.EndObject();
}

bool LocalSaveDataEvent::Read(const JsonValue& v, LocalSaveDataEvent& out) {
    if (!v.IsObject() || !v.Get("type").IsNumber()) return false;
    out.type = static_cast<DataEventType>(v.GetInt("type"));
    out.properties = v.GetString("properties");
    out.date = v.GetString("date");
    return true;
}

std::string LocalSaveDataEvent::Describe() const { return std::string(DataEventTypeName(type)) + " " + properties; }
