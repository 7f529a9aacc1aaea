#include "progress/ShopItemSaveDataPackage.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"

std::string ShopItemSaveDataPackage::ToJSON() const {
    JsonWriter w;
    w.BeginObject().Key("items").BeginArray();
    for (const auto& i : items) w.BeginObject().Key("id").Int(i.id).EndObject();
    w.EndArray().EndObject();
    return w.ToString();
}

bool ShopItemSaveDataPackage::FromJSON(const std::string& text, ShopItemSaveDataPackage& out) {
    out.items.clear();
    if (text.empty()) return true;
    JsonValue v = JsonReader::Parse(text);
    if (!v.IsObject()) return false;
    JsonValue list = v.Get("items");
    if (list.IsMissing()) return true;
    if (!list.IsArray()) return false;
    for (const JsonValue& e : list.Elements()) {
        if (!e.Get("id").IsNumber()) continue;
        out.items.push_back({e.GetInt("id")});
    }
    return true;
}
