/*
 * Turns the JSON listing into catalogue entries, checking each row before it is kept. Load() reads
 * the file and hands its text to Parse(), which tests the fields with IsPrice() and IsCurrency()
 * and looks for repeats with Find() among the rows kept so far. A bad row costs only itself, and
 * an unreadable file gives an empty catalogue, so callers see no separate error value.
 */
#include "platform/services/StoreCatalog.h"

#include "platform/core/Log.h"
#include "platform/device/AssetPaths.h"
#include "platform/device/DataFiles.h"
#include "platform/json/JsonReader.h"

namespace {
constexpr const char* kLog = "StoreCatalog";

bool IsCurrency(const std::string& text) {
    if (text.size() != 3) return false;
    for (char c : text)
        if (c < 'A' || c > 'Z') return false;
    return true;
}
}  // namespace

std::string StoreCatalog::DefaultPath() { return AssetPaths::File("store/products.json"); }

// Splits at the first dot: "1.99" gives 1 and 99, and "5" passes with no cents. "1." fails on
// empty cents, ".99" on an empty whole part, and "1.2.3" because its cents, "2.3", hold a dot. The
// whole part may have up to six digits.
bool StoreCatalog::IsPrice(const std::string& text) {
    size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string cents = dot == std::string::npos ? "" : text.substr(dot + 1);
    auto digits = [](const std::string& s) {
        for (char c : s)
            if (c < '0' || c > '9') return false;
        return true;
    };
    if (whole.empty() || whole.size() > 6 || !digits(whole) || !digits(cents)) return false;
    return dot == std::string::npos || (!cents.empty() && cents.size() <= 2);
}

StoreCatalog StoreCatalog::Load(const std::string& path) {
    auto file = DataFiles::ReadSmall(path, 256 * 1024);
    if (file.status != DataFiles::ReadResult::Status::Ok) {
        Log::Error(kLog, "could not read the store listing " + path + ": " + file.error);
        return {};
    }
    return Parse(file.data);
}

StoreCatalog StoreCatalog::Parse(const std::string& text) {
    StoreCatalog catalog;
    JsonValue root = JsonReader::Parse(text);
    if (!root.Get("products").IsArray()) {
        Log::Error(kLog, "the store listing has no \"products\" list");
        return catalog;
    }
    int index = 0;
    for (const JsonValue& row : root.Get("products").Elements()) {
        Entry e;
        e.id = row.GetString("id");
        e.title = row.GetString("title");
        e.price = row.GetString("price");
        e.currency = row.GetString("currency");
        std::string type = row.GetString("type");
        // An unknown type becomes Consumable for the moment; the check below tests the text itself
        // and leaves the row out.
        e.type = type == "NonConsumable" ? StoreProduct::Type::NonConsumable : StoreProduct::Type::Consumable;
        // Counted from 0 and stepped for refused rows too, so the number is the row's place in the
        // list.
        std::string where = "store listing entry " + std::to_string(index++);
        if (e.id.empty() || (type != "Consumable" && type != "NonConsumable") || !IsPrice(e.price) ||
            !IsCurrency(e.currency)) {
            Log::Error(kLog, where + " needs an id, a type, a price like 1.99 and a currency like EUR; left out");
            continue;
        }
        // The first entry with an id wins.
        if (catalog.Find(e.id)) {
            Log::Error(kLog, where + " repeats " + e.id + "; left out");
            continue;
        }
        catalog.entries.push_back(std::move(e));
    }
    return catalog;
}

// The pointer leads into entries, so it lasts only until that vector changes or the catalogue is
// destroyed.
const StoreCatalog::Entry* StoreCatalog::Find(const std::string& id) const {
    for (const auto& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}
