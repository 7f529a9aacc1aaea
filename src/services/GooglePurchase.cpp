/*
 * Unpacks a store receipt, which is JSON text nested three deep: the receipt holds the payload as
 * text, the payload holds the order as text, and each FromJson parses its own layer and hands the
 * inner text on.
 */
#include "services/GooglePurchase.h"

#include "platform/json/JsonReader.h"

JsonData JsonData::FromJson(const std::string& text) {
    JsonValue v = JsonReader::Parse(text);
    JsonData d;
    d.orderId = v.GetString("orderId");
    d.packageName = v.GetString("packageName");
    d.productId = v.GetString("productId");
    d.purchaseTime = v.GetLong("purchaseTime");
    d.purchaseState = v.GetInt("purchaseState");
    d.purchaseToken = v.GetString("purchaseToken");
    return d;
}

PayloadData PayloadData::FromJson(const std::string& text) {
    JsonValue v = JsonReader::Parse(text);
    PayloadData p;
    p.signature = v.GetString("signature");
    // Kept as received beside the parsed order: text written anew from the fields could differ and
    // no longer match the signature.
    p.json = v.GetString("json");
    p.JsonData = ::JsonData::FromJson(p.json);
    return p;
}

GooglePurchase GooglePurchase::FromJson(const std::string& text) {
    JsonValue v = JsonReader::Parse(text);
    GooglePurchase g;
    g.Store = v.GetString("Store");
    g.TransactionID = v.GetString("TransactionID");
    g.Payload = v.GetString("Payload");
    g.PayloadData = ::PayloadData::FromJson(g.Payload);
    return g;
}
