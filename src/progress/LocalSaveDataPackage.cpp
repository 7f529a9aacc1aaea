/*
 * Converts the event queue to and from its stored JSON text, and can add an event by editing that
 * text directly, which spares a parse of a long queue.
 */
#include "progress/LocalSaveDataPackage.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

std::string LocalSaveDataPackage::ToJSON() const {
    JsonWriter w;
    w.BeginObject().Key("events").BeginArray();
    for (const auto& e : events) e.Write(w);
    w.EndArray().EndObject();
    return w.ToString();
}

bool LocalSaveDataPackage::FromJSON(const std::string& text, LocalSaveDataPackage& out) {
    out.events.clear();
    bool ok = SaveEventRecord::ReadList(text, "events", [&](const JsonValue& e) {
        LocalSaveDataEvent event;
        if (!LocalSaveDataEvent::Read(e, event)) return false;
        out.events.push_back(std::move(event));
        return true;
    });
    // One bad element refuses the whole list, so the events read before it are dropped too.
    if (!ok) out.events.clear();
    return ok;
}

bool LocalSaveDataPackage::AppendToJSON(std::string& text, const LocalSaveDataEvent& e) {
    static const std::string head = "{\"events\":[";
    // The head is 11 characters, so the shortest text accepted is the 13 of the empty queue.
    if (text.size() < head.size() + 2 || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - 2, 2, "]}") != 0)
        return false;
    JsonWriter w;
    e.Write(w);
    std::string event = w.ToString();
    // At exactly 13 characters there is no earlier event, so no comma is written.
    bool empty = text.size() == head.size() + 2;
    text.resize(text.size() - 2);
    if (!empty) text += ',';
    text += event;
    text += "]}";
    return true;
}
