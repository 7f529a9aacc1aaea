#pragma once
#include <string>
#include <utility>

#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "progress/SaveEventRecord.h"

// Save-event payload: coins paid (0 for a free grant) and the shop item bought.
struct BuyItemSaveEvent {
    int price = 0;
    int id = 0;

    BuyItemSaveEvent() = default;
    BuyItemSaveEvent(int price_, int id_) : price(price_), id(id_) {}

    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static BuyItemSaveEvent FromJSON(const std::string& text) {
        JsonValue v = SaveEventRecord::Parse(text);
        BuyItemSaveEvent r;
        r.price = v.GetInt("price");
        r.id = v.GetInt("id");
        return r;
    }
    void WriteFields(JsonWriter& w) const {
        w.Key("price").Int(price);
        w.Key("id").Int(id);
    }
};
