/*
 * Plays the part of a store: it makes signed receipts, records purchases in a ledger file and
 * tells the game the results through queued tasks. At least one product found in the catalog must
 * be registered before Initialize, or it fails. A purchase enters pending_ and is saved, then
 * delivered; it leaves the list when the game answers Complete or confirms it later, and a
 * non-consumable moves to owned_. The ledger thus holds what is paid but unconfirmed and what is
 * owned for good.
 */
#include "platform/services/LocalStore.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Log.h"
#include "platform/device/Clock.h"
#include "platform/device/DataFiles.h"
#include "platform/device/DataPaths.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/services/ReceiptSigner.h"
#include "platform/services/ReceiptVerifier.h"
#include "platform/web/HostSettings.h"

namespace {
constexpr const char* kLog = "LocalStore";
}

// The match is exact, and any other text gives no value, which lets OptionsFromSettings keep the
// default outcome.
std::optional<LocalStore::Outcome> LocalStore::ParseOutcome(const std::string& text) {
    if (text == "complete") return Outcome::Complete;
    if (text == "fail") return Outcome::Fail;
    if (text == "cancel") return Outcome::Cancel;
    if (text == "pending") return Outcome::Pending;
    return std::nullopt;
}

LocalStore::Options LocalStore::OptionsFromSettings() {
    Options o;
    o.catalogPath = StoreCatalog::DefaultPath();
    o.privateKeyPath = DataPaths::DataFile(kPrivateKeyFile);
    o.publicKeyPath = ReceiptVerifier::PublicKeyPathFromSettings();
    o.ledgerPath = DataPaths::DataFile(kLedgerFile);
    const std::string& outcome = HostSettings::Current().storeOutcome;
    if (auto parsed = ParseOutcome(outcome)) o.outcome = *parsed;
    else Log::Error(kLog, "store_outcome must be complete, fail, cancel or pending; purchases complete");
    return o;
}

LocalStore::LocalStore(Options options) : options_(std::move(options)) {}
LocalStore::~LocalStore() = default;

// The first registration of an id wins; a later one with a different type is ignored.
void LocalStore::AddProduct(const std::string& productId, StoreProduct::Type type) {
    for (auto& [id, t] : registered_)
        if (id == productId) return;
    registered_.emplace_back(productId, type);
}

void LocalStore::Initialize(Callbacks callbacks) {
    // Queued tasks read callbacks_ when they run, so they reach the set given most recently.
    callbacks_ = std::move(callbacks);
    auto failed = [this](InitializationFailureReason reason) {
        queue_.Post([this, reason] {
            if (callbacks_.initializeFailed) callbacks_.initializeFailed(reason);
        });
    };
    // The flag is raised only after every check has passed, so a failed start can be tried again;
    // LoadLedger empties both lists first, so a retry does not double the purchases.
    if (initialized_) return;
    catalog_ = StoreCatalog::Load(options_.catalogPath);
    std::string error;
    signer_ = ReceiptSigner::LoadOrCreate(options_.privateKeyPath, options_.publicKeyPath, &error);
    if (!signer_) {
        Log::Error(kLog, error);
        return failed(InitializationFailureReason::PurchasingUnavailable);
    }
    if (!LoadLedger()) return failed(InitializationFailureReason::PurchasingUnavailable);
    bool any = false;
    for (auto& [id, type] : registered_) {
        const auto* entry = catalog_.Find(id);
        if (!entry) Log::Error(kLog, "product " + id + " is not in the store listing");
        else if (entry->type != type) Log::Error(kLog, "product " + id + " is listed with another type");
        // A type mismatch is logged but the product still counts as available. From here on the
        // catalog's type decides how it is sold, not the registered one.
        any = any || entry;
    }
    if (!any) return failed(InitializationFailureReason::NoProductsAvailable);
    initialized_ = true;
    // Queued ahead of the redeliveries below, so the game hears that the store is open before
    // purchases arrive.
    queue_.Post([this] {
        if (callbacks_.initialized) callbacks_.initialized();
    });
    // Purchases paid but not answered Complete before: delivered again, oldest first.
    for (const Purchase& p : pending_) {
        // The id is copied because confirming one purchase erases it from pending_, which would
        // leave a reference held by a later task dangling. Deliver looks the purchase up again.
        std::string transactionId = p.transactionId;
        queue_.Post([this, transactionId] { Deliver(transactionId); });
    }
}

// Null covers two cases: an id that was never registered, and a registered one that the catalog
// lacks. Being in the catalog alone is not enough to be sold.
const StoreCatalog::Entry* LocalStore::Listed(const std::string& productId) const {
    for (auto& [id, type] : registered_)
        if (id == productId) return catalog_.Find(id);
    return nullptr;
}

StoreProduct LocalStore::ProductOf(const StoreCatalog::Entry& entry) const {
    StoreProduct p;
    p.id = entry.id;
    p.storeSpecificId = entry.id;
    p.type = entry.type;
    p.localizedPrice = entry.price;
    p.isoCurrencyCode = entry.currency;
    // A price of 4.99 with currency EUR reads "4.99 EUR"; no locale rules are applied.
    p.localizedPriceString = entry.price + " " + entry.currency;
    auto owned = std::find_if(owned_.begin(), owned_.end(), [&](const Purchase& o) { return o.productId == entry.id; });
    // A consumable can be bought again at any time. A non-consumable is closed once it is in
    // owned_, and then carries the receipt of that purchase; one still pending does not count as
    // owned here.
    p.availableToPurchase = entry.type == StoreProduct::Type::Consumable || owned == owned_.end();
    if (entry.type == StoreProduct::Type::NonConsumable && owned != owned_.end()) {
        p.hasReceipt = true;
        p.receipt = owned->receipt;
        p.transactionId = owned->transactionId;
    }
    return p;
}

std::vector<StoreProduct> LocalStore::Products() const {
    std::vector<StoreProduct> out;
    if (!initialized_) return out;
    // Products come out in order of registration, and those without a catalog entry are left out.
    for (auto& [id, type] : registered_)
        if (const auto* entry = catalog_.Find(id)) out.push_back(ProductOf(*entry));
    return out;
}

void LocalStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    StoreProduct product;
    // An id that is not sold still yields a product carrying that id, so the game can tell which
    // request failed.
    if (const auto* entry = Listed(productId)) product = ProductOf(*entry);
    else product.id = product.storeSpecificId = productId;
    Log::Debug(kLog, "purchase of " + productId + " failed: " + ReasonName(reason));
    queue_.Post([this, product, reason] {
        if (callbacks_.purchaseFailed) callbacks_.purchaseFailed(product, reason);
    });
}

void LocalStore::InitiatePurchase(const std::string& productId) {
    // The order of the checks decides the reason given: an unlisted product is reported as
    // ProductUnavailable even while another purchase is in flight. Nothing is recorded until all
    // of them have passed.
    if (!initialized_) return Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    const auto* entry = Listed(productId);
    if (!entry) return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    if (purchaseInFlight_) return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    auto same = [&](const Purchase& p) { return p.productId == productId; };
    // Only non-consumables are limited to one purchase. A consumable may have several pending
    // entries, each with its own transaction id.
    if (entry->type == StoreProduct::Type::NonConsumable) {
        if (std::any_of(owned_.begin(), owned_.end(), same))
            return Fail(productId, PurchaseFailureReason::DuplicateTransaction);
        if (std::any_of(pending_.begin(), pending_.end(), same))
            return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
    }
    if (options_.outcome == Outcome::Fail) return Fail(productId, PurchaseFailureReason::PaymentDeclined);
    if (options_.outcome == Outcome::Cancel) return Fail(productId, PurchaseFailureReason::UserCancelled);

    Purchase p;
    p.productId = productId;
    p.transactionId = "LOCAL." + DataFiles::RandomHex(8);
    p.receipt = MakeReceipt(productId, p.transactionId);
    if (p.receipt.empty()) return Fail(productId, PurchaseFailureReason::Unknown);
    // Kept before it is delivered: a crash between payment and grant must not lose it.
    pending_.push_back(p);
    if (!SaveLedger()) {
        // Takes back the entry just added, so the list in memory does not hold a purchase that was
        // reported as failed.
        pending_.pop_back();
        return Fail(productId, PurchaseFailureReason::PurchasingUnavailable);
    }
    // The saved entry stays in pending_ for Initialize to deliver. purchaseInFlight_ is not
    // raised, so other purchases can go ahead in the meantime.
    if (options_.outcome == Outcome::Pending) {
        Log::Debug(kLog, "purchase of " + productId + " is pending; it is delivered at the next start");
        return;
    }
    purchaseInFlight_ = true;
    queue_.Post([this, id = p.transactionId] {
        // Lowered before delivery, so the game can start another purchase from inside
        // processPurchase.
        purchaseInFlight_ = false;
        Deliver(id);
    });
}

// Builds three nested layers: the order as JSON text, a payload holding that text with its
// signature, and the receipt holding the payload as a string. The signature covers the exact order
// text, so that text is embedded as a string and not rebuilt as an object, which could change its
// bytes.
std::string LocalStore::MakeReceipt(const std::string& productId, const std::string& orderId) const {
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::UtcNow().time_since_epoch()).count();
    JsonWriter order;
    order.BeginObject()
        .Key("orderId").String(orderId)
        .Key("packageName").String(kPackageName)
        .Key("productId").String(productId)
        .Key("purchaseTime").Int(millis)
        .Key("purchaseState").Int(0)
        .Key("purchaseToken").String(DataFiles::RandomHex(24))
        .EndObject();
    std::string json = order.ToString();
    std::string signature = signer_->Sign(json);
    // An empty receipt tells InitiatePurchase that signing failed, and it gives up before the
    // ledger is touched.
    if (signature.empty()) return {};
    JsonWriter payload;
    payload.BeginObject().Key("json").String(json).Key("signature").String(signature).EndObject();
    JsonWriter receipt;
    receipt.BeginObject()
        .Key("Store").String(kStoreName)
        .Key("TransactionID").String(orderId)
        .Key("Payload").String(payload.ToString())
        .EndObject();
    return receipt.ToString();
}

void LocalStore::Deliver(const std::string& transactionId) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Purchase& p) { return p.transactionId == transactionId; });
    if (it == pending_.end()) return;  // confirmed meanwhile
    const auto* entry = catalog_.Find(it->productId);
    if (!entry) return;  // no longer listed: kept for a listing that has it again
    StoreProduct product = ProductOf(*entry);
    product.hasReceipt = true;
    product.receipt = it->receipt;
    product.transactionId = it->transactionId;
    // The game may confirm purchases from inside this call, which changes pending_, so the
    // iterator must not be used after it. Without a handler the purchase counts as Pending and is
    // kept.
    ProcessingResult result = callbacks_.processPurchase ? callbacks_.processPurchase(product) : ProcessingResult::Pending;
    if (result == ProcessingResult::Complete) Confirm(transactionId);
    else Log::Debug(kLog, "purchase of " + product.id + " left pending by the game");
}

void LocalStore::Confirm(const std::string& transactionId) {
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&](const Purchase& p) { return p.transactionId == transactionId; });
    if (it == pending_.end()) return;
    // Copied first, because erasing invalidates the iterator and the purchase may still have to go
    // into owned_.
    Purchase p = *it;
    pending_.erase(it);
    const auto* entry = catalog_.Find(p.productId);
    // A confirmed consumable simply leaves the ledger, which is what lets it be bought again.
    if (entry && entry->type == StoreProduct::Type::NonConsumable) owned_.push_back(p);
    SaveLedger();
}

void LocalStore::ConfirmPendingPurchase(const std::string& productId) {
    // Confirms only the oldest pending purchase of the product: two pending purchases of one
    // consumable take two calls. The loop must end here, since Confirm erases from the list it
    // walks.
    for (const Purchase& p : pending_)
        if (p.productId == productId) return Confirm(p.transactionId);
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    // Owned non-consumables are listed with their receipts already; nothing further to fetch.
    bool ran = initialized_;
    // The answer tells whether the store was initialised at the time of the call, not when the
    // task runs.
    queue_.Post([done = std::move(done), ran] {
        if (done) done(ran);
    });
}

bool LocalStore::LoadLedger() {
    owned_.clear();
    pending_.clear();
    if (options_.ledgerPath.empty()) {
        Log::Error(kLog, "no data folder: purchases could not be kept");
        return false;
    }
    auto file = DataFiles::ReadSmall(options_.ledgerPath, 4 * 1024 * 1024);
    // No file means nothing has been bought yet, so the store opens with both lists empty.
    if (file.status == DataFiles::ReadResult::Status::Missing) return true;
    JsonValue root = file.status == DataFiles::ReadResult::Status::Ok ? JsonReader::Parse(file.data) : JsonValue();
    if (!root.IsObject()) {
        // Set aside, never overwritten: it may hold paid purchases someone can still recover.
        std::string error;
        std::string moved = DataFiles::MoveAside(options_.ledgerPath, {}, &error);
        Log::Error(kLog, "the purchase ledger could not be read" +
                             (moved.empty() ? "; left in place (" + error + "), the store stays closed"
                                            : "; moved to " + moved));
        // Once the damaged file is moved away, the store opens with an empty ledger. If it could
        // not be moved, Initialize fails, and no purchase can then reach SaveLedger and replace
        // the file.
        return !moved.empty();
    }
    auto read = [](const JsonValue& list, std::vector<Purchase>& out) {
        for (const JsonValue& row : list.Elements())
            out.push_back({row.GetString("productId"), row.GetString("transactionId"), row.GetString("receipt")});
    };
    read(root.Get("owned"), owned_);
    read(root.Get("pending"), pending_);
    return true;
}

// Writes both lists in full at each call, under the keys LoadLedger reads. Row order is kept, and
// the oldest-first redelivery after a restart depends on it.
bool LocalStore::SaveLedger() {
    JsonWriter w;
    auto write = [&w](const char* key, const std::vector<Purchase>& list) {
        w.Key(key).BeginArray();
        for (const Purchase& p : list)
            w.BeginObject()
                .Key("productId").String(p.productId)
                .Key("transactionId").String(p.transactionId)
                .Key("receipt").String(p.receipt)
                .EndObject();
        w.EndArray();
    };
    w.BeginObject();
    write("owned", owned_);
    write("pending", pending_);
    w.EndObject();
    std::string error;
    // The receipts carry purchase tokens: only this user may read the ledger.
    if (DataFiles::WriteAtomically(options_.ledgerPath, w.ToString(), 0600, &error)) return true;
    Log::Error(kLog, "could not keep the purchase ledger: " + error);
    return false;
}
