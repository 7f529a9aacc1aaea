/*
 * Turns the coin balance into a one-field JSON object and back; Save writes that text to
 * PlayerPrefs, while FromJSON parses text its caller supplies.
 */
#include "progress/CurrencyData.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/VirtualCurrency.h"

std::string CurrencyData::ToJSON() const {
    JsonWriter w;
    w.BeginObject().Key("coins").Int(coins).EndObject();
    return w.ToString();
}

bool CurrencyData::Save() const { return PlayerPrefs::SetString(VirtualCurrency::currency_key, ToJSON()); }

bool CurrencyData::FromJSON(const std::string& text, CurrencyData& out) {
    JsonValue v = JsonReader::Parse(text);
    // An object without a numeric "coins", such as {}, counts as unreadable too, not as a balance
    // of 0.
    if (!v.IsObject() || !v.Get("coins").IsNumber()) return false;
    out.coins = v.GetInt("coins");
    return true;
}
