#pragma once
#include <string>
#include <utility>

#include "progress/SaveEventRecord.h"

// Save-event payload: coins paid (0 for a free grant) and the shop item bought.
struct BuyItemSaveEvent {
    int price = 0;
    int id = 0;

    BuyItemSaveEvent() = default;
    BuyItemSaveEvent(int price_, int id_) : price(price_), id(id_) {}

    // The one list of the fields, in their stored order: writing and reading both walk it.
    template <class Self, class Visit>
    static void Fields(Self& r, Visit&& v) {
        v("price", r.price);
        v("id", r.id);
    }
    std::string ToJSON() const { return SaveEventRecord::ToJSON(*this); }
    static BuyItemSaveEvent FromJSON(const std::string& text) { return SaveEventRecord::FromJSON<BuyItemSaveEvent>(text); }
};
