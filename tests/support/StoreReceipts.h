#pragma once
#include <memory>
#include <string>

#include "platform/services/ReceiptSigner.h"
#include "progress/ShopItemData.h"
#include "support/ScriptedStore.h"
#include "support/TempFolder.h"

// Signed store receipts for the purchase tests: the store's key pair and a second one that is not
// the store's, made once for the test program.
struct StoreReceipts {
    TempFolder folder;
    std::unique_ptr<ReceiptSigner> store, stranger;
    StoreReceipts();
};
StoreReceipts& TheKeys();

// A receipt as the store hands it over: the order as JSON text, signed, inside the payload; by
// default a paid order of the game's package.
std::string Receipt(const ReceiptSigner& signer, const std::string& productId, const std::string& orderId,
                    const std::string& token, const std::string& packageName = "com.vexmoor.cloister",
                    int purchaseState = 0);

// The shop's record of the starter pack's item (208, a player item), for catalogues of the tests.
ShopItemData StarterPackItem();

// Lists the game's six products in the scripted store, each at `price` euros and for sale.
void ListEveryProduct(ScriptedStore& store, const std::string& price);
