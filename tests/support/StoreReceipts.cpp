/*
 * Supplies purchase tests with signing keys, signed receipts and a filled product list. Receipt
 * signs with whichever signer it is given, so a test can use the store's key or the stranger's,
 * whose signature does not match the store's public key.
 */
#include "support/StoreReceipts.h"

#include "platform/json/JsonWriter.h"
#include "services/IAPManager.h"

StoreReceipts::StoreReceipts() {
    std::string error;
    store = ReceiptSigner::LoadOrCreate(folder.File("store.pem"), folder.File("store.pub.pem"), &error);
    stranger = ReceiptSigner::LoadOrCreate(folder.File("other.pem"), folder.File("other.pub.pem"), &error);
}

StoreReceipts& TheKeys() {
    // Built on the first call and then shared by every caller in the program, so the keys are
    // loaded or created once.
    static StoreReceipts keys;
    return keys;
}

std::string Receipt(const ReceiptSigner& signer, const std::string& productId, const std::string& orderId,
                    const std::string& token, const std::string& packageName, int purchaseState) {
    JsonWriter order;
    order.BeginObject()
        .Key("orderId").String(orderId)
        .Key("packageName").String(packageName)
        .Key("productId").String(productId)
        .Key("purchaseTime").Int(1798000000000LL)
        .Key("purchaseState").Int(purchaseState)
        .Key("purchaseToken").String(token)
        .EndObject();
    // The signature covers this exact text, so the same string is signed and embedded. It goes
    // into the payload as a string, and the payload into the receipt likewise, so a reader has to
    // parse three times to reach the order.
    std::string json = order.ToString();
    JsonWriter payload;
    payload.BeginObject().Key("json").String(json).Key("signature").String(signer.Sign(json)).EndObject();
    JsonWriter receipt;
    receipt.BeginObject()
        .Key("Store").String("LocalStore")
        .Key("TransactionID").String(orderId)
        .Key("Payload").String(payload.ToString())
        .EndObject();
    return receipt.ToString();
}

ShopItemData StarterPackItem() {
    ShopItemData pack;
    pack.id = IAPManager::ItemOf("com.vexmoor.starterpack");
    pack.name = "item_208";
    pack.section = ShopSectionType::PLAYER;
    return pack;
}

// Appends to the store's list, so a second call would list each product twice. The store returns
// them from Products only once it is initialized. A price of "4.99" is shown as "4.99 EUR".
void ListEveryProduct(ScriptedStore& store, const std::string& price) {
    for (const auto& p : IAPManager::Products()) {
        StoreProduct sp;
        sp.id = sp.storeSpecificId = p.id;
        sp.type = p.type;
        sp.localizedPriceString = price + " EUR";
        sp.localizedPrice = price;
        sp.isoCurrencyCode = "EUR";
        sp.availableToPurchase = true;
        store.products.push_back(sp);
    }
}
