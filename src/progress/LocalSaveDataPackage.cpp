#include "progress/LocalSaveDataPackage.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

std::string LocalSaveDataPackage::ToJSON() const {
    JsonWriter w;
    w.BeginObject().Key("events").BeginArray();
    for (const auto& e : events) e.Write(w);
    w.EndArray().EndObject();
    return w.ToString();
}

bool LocalSaveDataPackage::FromJSON(const std::string& text, LocalSaveDataPackage& out) {
    out.events.clear();
    if (text.empty()) return true;
    JsonValue v = JsonReader::Parse(text);
    if (!v.IsObject()) return false;
    JsonValue list = v.Get("events");
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return false;
    for (const JsonValue& e : list.Elements()) {
        LocalSaveDataEvent event;
        if (!LocalSaveDataEvent::Read(e, event)) {
            out.events.clear();
            return false;
        }
        out.events.push_back(std::move(event));
    }
    return true;
}

bool LocalSaveDataPackage::AppendToJSON(std::string& text, const LocalSaveDataEvent& e) {
    static const std::string head = "{\"events\":[";
    if (text.size() < head.size() + 2 || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - 2, 2, "]}") != 0)
        return false;
    JsonWriter w;
    e.Write(w);
    std::string event = w.ToString();
    bool empty = text.size() == head.size() + 2;
    text.resize(text.size() - 2);
    if (!empty) text += ',';
    text += event;
    text += "]}";
    return true;
}
