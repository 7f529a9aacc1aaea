/*
 * Writes the owned ids as a JSON list and reads them back, keeping duplicates and their order.
 */
#include "progress/ShopItemSaveDataPackage.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

std::string ShopItemSaveDataPackage::ToJSON() const {
    JsonWriter w;
    w.BeginObject().Key("items").BeginArray();
    for (const auto& i : items) w.BeginObject().Key("id").Int(i.id).EndObject();
    w.EndArray().EndObject();
    return w.ToString();
}

bool ShopItemSaveDataPackage::FromJSON(const std::string& text, ShopItemSaveDataPackage& out) {
    out.items.clear();
    // An entry without a numeric id is passed over and the reading goes on.
    bool ok = SaveEventRecord::ReadList(text, "items", [&](const JsonValue& e) {
        if (e.Get("id").IsNumber()) out.items.push_back({e.GetInt("id")});
        return true;
    });
    // Entries read before a failure are dropped, so a failed read gives an empty list.
    if (!ok) out.items.clear();
    return ok;
}
