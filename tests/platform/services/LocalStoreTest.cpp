/*
 * Checks a local store that sells products from a catalogue, signs receipts with its own key pair
 * and remembers purchases in a ledger file. Start plays a launch: it builds a new store over the
 * same temporary files, adds the products, sets the callbacks, initialises and runs one frame.
 * Callbacks append to a log, whose order the tests compare, and purchases passed to the game are
 * kept in delivered. The answer member decides what the game says to a delivery, and so whether
 * the store offers it again. A purchase has to be followed by Step before its outcome can be read.
 */
#include "platform/services/LocalStore.h"

#include <memory>
#include <optional>

#include "ServiceFixture.h"
#include "platform/device/DataFiles.h"
#include "platform/json/JsonWriter.h"
#include "platform/services/ReceiptSigner.h"
#include "platform/services/ReceiptVerifier.h"
#include "platform/web/HostSettings.h"

namespace {
using Reason = StoreService::PurchaseFailureReason;
using Result = StoreService::ProcessingResult;

// The default catalogue has to list all of these ids, since the first test expects six products
// back.
const char* const kProducts[] = {"com.vexmoor.remove_ads", "com.vexmoor.coins1", "com.vexmoor.coins2",
                                 "com.vexmoor.coins3",     "com.vexmoor.coins4", "com.vexmoor.starterpack"};

// Used both to add the products and to check the type the store reports, so a new non-consumable
// product has to be named here.
bool IsNonConsumable(const std::string& id) {
    return id == "com.vexmoor.remove_ads" || id == "com.vexmoor.starterpack";
}

// The three layers of a receipt: the receipt, its payload, the signed order.
struct ReadReceipt {
    // Payload and json are strings that themselves contain JSON, so each layer needs a parse of
    // its own. The json text is kept as it was received because the signature covers those exact
    // characters, and writing the parsed order out again might change them.
    JsonValue receipt, payload, order;
    std::string json, signature;
};
ReadReceipt Read(const std::string& text) {
    ReadReceipt r;
    r.receipt = JsonReader::Parse(text);
    r.payload = JsonReader::Parse(r.receipt.GetString("Payload"));
    r.json = r.payload.GetString("json");
    r.signature = r.payload.GetString("signature");
    r.order = JsonReader::Parse(r.json);
    return r;
}

class LocalStoreTest : public ServiceFixture {
protected:
    // Keys and ledger lie in the temporary folder and last from one Start to the next within a
    // test. The catalogue is the real default one.
    LocalStore::Options Options(LocalStore::Outcome outcome = LocalStore::Outcome::Complete) const {
        LocalStore::Options o;
        o.catalogPath = StoreCatalog::DefaultPath();
        o.privateKeyPath = tmp.File("store-key.pem");
        o.publicKeyPath = tmp.File("store-key.pub.pem");
        o.ledgerPath = tmp.File("store-purchases.json");
        o.outcome = outcome;
        return o;
    }

    // A start of the game: a new store over the same files, registered and initialised.
    LocalStore& Start(LocalStore::Outcome outcome = LocalStore::Outcome::Complete,
                      std::optional<LocalStore::Options> options = std::nullopt) {
        // Explicit options replace the whole set, so the outcome argument has no effect when they
        // are given.
        store = std::make_unique<LocalStore>(options ? *options : Options(outcome));
        Register(*store);
        for (const char* id : kProducts)
            store->AddProduct(id, IsNonConsumable(id) ? StoreProduct::Type::NonConsumable : StoreProduct::Type::Consumable);
        StoreService::Callbacks c;
        // The callbacks write into the fixture, not into the store, so the log and the deliveries
        // of one start are still there after the next unless a test clears them.
        c.initialized = [this] { log.push_back("initialized"); };
        c.initializeFailed = [this](StoreService::InitializationFailureReason r) {
            log.push_back(std::string("initializeFailed:") + StoreService::ReasonName(r));
        };
        c.processPurchase = [this](const StoreProduct& p) {
            delivered.push_back(p);
            log.push_back("process:" + p.id);
            // Read at the moment of delivery, so a test can change the answer between two starts.
            return answer;
        };
        c.purchaseFailed = [this](const StoreProduct& p, Reason r) {
            log.push_back("failed:" + p.id + ":" + StoreService::ReasonName(r));
        };
        store->Initialize(std::move(c));
        // The result of the initialisation arrives in this frame. Purchases still owed from an
        // earlier start are delivered in it too, after the initialized entry.
        Step();
        return *store;
    }

    // Reads the public key file that the store itself wrote, so a Start has to come first.
    std::unique_ptr<ReceiptVerifier> Verifier() const {
        std::string error;
        auto v = ReceiptVerifier::FromPemFile(tmp.File("store-key.pub.pem"), &error);
        EXPECT_TRUE(v) << error;
        return v;
    }

    std::unique_ptr<LocalStore> store;
    std::vector<std::string> log;
    std::vector<StoreProduct> delivered;
    Result answer = Result::Complete;
};

TEST_F(LocalStoreTest, ListsTheSixProductsWithPricesAndCurrency) {
    Start();
    ASSERT_EQ(log, std::vector<std::string>{"initialized"});
    auto products = store->Products();
    ASSERT_EQ(products.size(), 6u);
    for (const StoreProduct& p : products) {
        EXPECT_TRUE(StoreCatalog::IsPrice(p.localizedPrice)) << p.id;
        EXPECT_EQ(p.isoCurrencyCode.size(), 3u) << p.id;
        // The shown price is the plain price, a space and the currency code, as in "1.99 EUR".
        EXPECT_EQ(p.localizedPriceString, p.localizedPrice + " " + p.isoCurrencyCode);
        EXPECT_TRUE(p.availableToPurchase) << p.id;
        EXPECT_FALSE(p.hasReceipt) << p.id;
        EXPECT_EQ(p.type == StoreProduct::Type::NonConsumable, IsNonConsumable(p.id)) << p.id;
    }
}

TEST_F(LocalStoreTest, KeyPairIsMadeOnceWithAPrivateFileOnlyTheUserReads) {
    Start();
    EXPECT_EQ(ModeOf(tmp.File("store-key.pem")), 0600u);
    std::string pub = TempFolder::Read(tmp.File("store-key.pub.pem"));
    EXPECT_NE(pub.find("BEGIN PUBLIC KEY"), std::string::npos);
    std::string priv = TempFolder::Read(tmp.File("store-key.pem"));
    Start();
    EXPECT_EQ(TempFolder::Read(tmp.File("store-key.pem")), priv) << "the next start keeps its key";
    EXPECT_EQ(TempFolder::Read(tmp.File("store-key.pub.pem")), pub);
    // Checked before the key is removed, so that the message found at the end can only come from
    // the mismatch.
    EXPECT_FALSE(Logged("is not the local store's"));

    // The private key lost: a new pair, and the old public file is reported, not replaced.
    DataFiles::Remove(tmp.File("store-key.pem"));
    Start();
    // Private and public file no longer belong together after this. The store keeps running with
    // the new key and leaves the old public file for the user to sort out.
    EXPECT_NE(TempFolder::Read(tmp.File("store-key.pem")), priv);
    EXPECT_EQ(TempFolder::Read(tmp.File("store-key.pub.pem")), pub);
    EXPECT_TRUE(Logged("is not the local store's"));
}

TEST_F(LocalStoreTest, AKeyLeftReadableByOthersIsMadePrivate) {
    Start();
    std::string priv = TempFolder::Read(tmp.File("store-key.pem"));
    // 0644 lets others read the file. The next start must narrow the mode without making a new
    // key, because receipts signed earlier depend on the old one.
    ASSERT_EQ(::chmod(tmp.File("store-key.pem").c_str(), 0644), 0);
    Start();
    EXPECT_EQ(ModeOf(tmp.File("store-key.pem")), 0600u);
    EXPECT_EQ(TempFolder::Read(tmp.File("store-key.pem")), priv) << "the same key, only its mode changed";
}

TEST_F(LocalStoreTest, PurchaseIsDeliveredWithAReceiptSignedByTheStoreKey) {
    Start();
    store->InitiatePurchase("com.vexmoor.coins2");
    // The single entry is the initialized one from Start, so the purchase has not been answered
    // yet.
    EXPECT_EQ(log.size(), 1u) << "the answer comes at the next frame";
    Step();
    ASSERT_EQ(delivered.size(), 1u);
    const StoreProduct& p = delivered[0];
    EXPECT_TRUE(p.hasReceipt);
    ReadReceipt r = Read(p.receipt);
    EXPECT_EQ(r.receipt.GetString("Store"), LocalStore::kStoreName);
    EXPECT_EQ(r.receipt.GetString("TransactionID"), p.transactionId);
    EXPECT_EQ(r.order.GetString("productId"), "com.vexmoor.coins2");
    // The same transaction id stands in the outer receipt, in the signed order and on the product.
    // Since the order is signed, the id cannot be changed there without breaking the signature.
    EXPECT_EQ(r.order.GetString("orderId"), p.transactionId);
    EXPECT_EQ(r.order.GetString("purchaseToken").size(), 48u);
    EXPECT_TRUE(r.order.Get("purchaseTime").IsInt());
    EXPECT_TRUE(Verifier()->Verify(r.json, r.signature));
}

TEST_F(LocalStoreTest, TamperedReceiptsAreRefused) {
    Start();
    store->InitiatePurchase("com.vexmoor.coins1");
    Step();
    ASSERT_EQ(delivered.size(), 1u);
    ReadReceipt r = Read(delivered[0].receipt);
    auto verifier = Verifier();
    // The untouched receipt has to pass first. Otherwise the refusals below would prove nothing
    // about the changes.
    ASSERT_TRUE(verifier->Verify(r.json, r.signature));

    std::string richer = r.json;
    // Six characters replace six, so the order keeps its length and remains valid JSON. Only the
    // signature can reveal the change.
    richer.replace(richer.find("coins1"), 6, "coins4");
    std::string flipped = r.signature;
    // An A becomes B and anything else becomes A, so the character is sure to differ and is still
    // a base64 letter.
    flipped[10] = flipped[10] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string json, signature;
    };
    const std::vector<Case> cases = {
        {"another product in the order", richer, r.signature},
        {"a byte more in the order", r.json + " ", r.signature},
        {"a changed signature", r.json, flipped},
        {"a signature that is not base64", r.json, r.signature.substr(1)},
        {"no signature", r.json, ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(verifier->Verify(c.json, c.signature)) << c.name;

    // A receipt of the right form signed by another key.
    TempFolder other;
    std::string error;
    auto forger = ReceiptSigner::LoadOrCreate(other.File("k.pem"), other.File("k.pub.pem"), &error);
    ASSERT_TRUE(forger) << error;
    // The text is the same as in the accepted receipt, so the key is the only difference.
    EXPECT_FALSE(verifier->Verify(r.json, forger->Sign(r.json)));
}

TEST_F(LocalStoreTest, VerifierNeedsAPublicKey) {
    std::string error;
    EXPECT_FALSE(ReceiptVerifier::FromPemFile(tmp.File("missing.pem"), &error));
    EXPECT_FALSE(error.empty());
    // The frame of the PEM text is right but its body is no key, so checking the header lines
    // alone would not be enough.
    EXPECT_FALSE(ReceiptVerifier::FromPem("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", &error));
}

TEST_F(LocalStoreTest, SettingsMakePurchasesFailOrCancel) {
    struct Case {
        LocalStore::Outcome outcome;
        const char* expected;
    };
    const Case cases[] = {
        {LocalStore::Outcome::Fail, "failed:com.vexmoor.coins3:PaymentDeclined"},
        {LocalStore::Outcome::Cancel, "failed:com.vexmoor.coins3:UserCancelled"},
    };
    for (const Case& c : cases) {
        // Cleared before Start, which adds the initialized entry that the comparison expects in
        // front of the failure.
        log.clear();
        Start(c.outcome);
        store->InitiatePurchase("com.vexmoor.coins3");
        Step();
        EXPECT_EQ(log, (std::vector<std::string>{"initialized", c.expected}));
    }
    // The list is not cleared between the cases, so one check covers both outcomes.
    EXPECT_TRUE(delivered.empty());
    log.clear();
    // Same ledger file, but a store that now completes purchases. Had a failed or cancelled
    // purchase been recorded, it would be delivered here.
    Start();
    EXPECT_EQ(log, std::vector<std::string>{"initialized"}) << "nothing was kept for a failed purchase";
}

TEST_F(LocalStoreTest, PendingPurchaseArrivesAtTheNextStart) {
    Start(LocalStore::Outcome::Pending);
    store->InitiatePurchase("com.vexmoor.starterpack");
    // Several frames show that the purchase is held back for good in this run, not merely late by
    // a frame. No failure is reported either.
    Step(3);
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(log, std::vector<std::string>{"initialized"});

    log.clear();
    // The new store is made with the outcome Complete, so the purchase that arrives can only have
    // come from the ledger.
    Start();
    EXPECT_EQ(log, (std::vector<std::string>{"initialized", "process:com.vexmoor.starterpack"}));
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(Verifier()->Verify(Read(delivered[0].receipt).json, Read(delivered[0].receipt).signature));

    log.clear();
    Start();
    EXPECT_EQ(log, std::vector<std::string>{"initialized"}) << "answered Complete: never delivered again";
}

TEST_F(LocalStoreTest, PurchaseTheGameLeavesPendingIsDeliveredAgainUntilConfirmed) {
    // The game answers Pending, meaning that it has not yet handed over the goods. The store must
    // keep the purchase and offer it again.
    answer = Result::Pending;
    Start();
    store->InitiatePurchase("com.vexmoor.coins4");
    Step();
    ASSERT_EQ(delivered.size(), 1u);
    std::string transaction = delivered[0].transactionId;

    Start();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[1].transactionId, transaction) << "the same purchase, not a new one";
    // Settles the purchase outside the callback. The count stays at 2 after the next start, so the
    // confirmation was written to the ledger and not just held in memory.
    store->ConfirmPendingPurchase("com.vexmoor.coins4");

    answer = Result::Complete;
    Start();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(LocalStoreTest, NonConsumableIsOwnedOnceAndKeepsItsReceiptAcrossStarts) {
    Start();
    store->InitiatePurchase("com.vexmoor.remove_ads");
    Step();
    ASSERT_EQ(delivered.size(), 1u);

    Start();
    StoreProduct owned;
    for (const auto& p : store->Products())
        if (p.id == "com.vexmoor.remove_ads") owned = p;
    EXPECT_FALSE(owned.availableToPurchase);
    EXPECT_TRUE(owned.hasReceipt);
    // The stored receipt comes back character for character, so an owned product keeps its first
    // transaction and signature.
    EXPECT_EQ(owned.receipt, delivered[0].receipt);

    log.clear();
    // Owning a non-consumable does not make the request silent: it is answered as a failure with
    // the reason DuplicateTransaction.
    store->InitiatePurchase("com.vexmoor.remove_ads");
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"failed:com.vexmoor.remove_ads:DuplicateTransaction"});
    EXPECT_EQ(ModeOf(tmp.File("store-purchases.json")), 0600u) << "receipts hold purchase tokens";
}

TEST_F(LocalStoreTest, PurchasesThatCannotStart) {
    LocalStore::Options noListing = Options();
    noListing.catalogPath = tmp.File("none.json");
    // Initialisation fails here for want of a catalogue. A purchase on such a store must still get
    // its answer through the failure callback, so the game is not left waiting.
    Start(LocalStore::Outcome::Complete, noListing);
    log.clear();
    store->InitiatePurchase("com.vexmoor.coins1");
    Step();
    EXPECT_EQ(log, std::vector<std::string>{"failed:com.vexmoor.coins1:PurchasingUnavailable"});
    EXPECT_TRUE(store->Products().empty());

    log.clear();
    Start();
    // Three requests before one frame are answered in the order of the calls. The unknown coins9
    // fails without holding up the others, coins1 is accepted, and coins2 is refused because
    // coins1 is still unanswered.
    store->InitiatePurchase("com.vexmoor.coins9");
    store->InitiatePurchase("com.vexmoor.coins1");
    store->InitiatePurchase("com.vexmoor.coins2");
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"initialized", "failed:com.vexmoor.coins9:ProductUnavailable",
                                             "process:com.vexmoor.coins1",
                                             "failed:com.vexmoor.coins2:ExistingPurchasePending"}));
}

TEST_F(LocalStoreTest, InitialisationFailsWithoutAListingOrAKey) {
    LocalStore::Options noListing = Options();
    noListing.catalogPath = tmp.File("none.json");
    Start(LocalStore::Outcome::Complete, noListing);
    EXPECT_EQ(log, std::vector<std::string>{"initializeFailed:NoProductsAvailable"});
    EXPECT_FALSE(store->IsInitialized());

    log.clear();
    // The file gets a path of its own, and its unchanged text is checked at the end: text that is
    // no key makes the initialisation fail and is not replaced by a new key.
    TempFolder::Write(tmp.File("bad-key.pem"), "not a key");
    LocalStore::Options badKey = Options();
    badKey.privateKeyPath = tmp.File("bad-key.pem");
    Start(LocalStore::Outcome::Complete, badKey);
    EXPECT_EQ(log, std::vector<std::string>{"initializeFailed:PurchasingUnavailable"});
    EXPECT_EQ(TempFolder::Read(tmp.File("bad-key.pem")), "not a key") << "a key file is never overwritten";
}

TEST_F(LocalStoreTest, UnreadableLedgerIsSetAsideNotOverwritten) {
    // A ledger cut off in the middle must not stop the store from starting. Its content is kept
    // under another name, since it may be the only record of what was bought.
    TempFolder::Write(tmp.File("store-purchases.json"), "{\"owned\":[{\"productId\"");
    Start();
    EXPECT_EQ(log, std::vector<std::string>{"initialized"});
    bool setAside = false;
    // Only the beginning of the name is compared, so whatever follows the last dash may vary.
    for (const auto& name : tmp.Names()) setAside = setAside || name.rfind("store-purchases.json.damaged-", 0) == 0;
    EXPECT_TRUE(setAside);
}

TEST(StoreCatalogTest, EntriesThatBreakTheFormAreLeftOut) {
    // The price is written as a JSON string, which lets the rows carry forms that a JSON number
    // could not, such as "1,99" or "1.".
    auto row = [](const char* id, const char* type, const char* price, const char* currency) {
        JsonWriter w;
        w.BeginObject().Key("id").String(id).Key("type").String(type).Key("price").String(price);
        w.Key("currency").String(currency).EndObject();
        return w.ToString();
    };
    // Only the first a and b stand, and b shows that a price without decimals is allowed. The
    // others fail on three decimals (c), a minus sign (d), a decimal comma (e), an unknown type
    // (f), a lower-case currency (g), a repeated id (the second a) and a point with no digits
    // after it (h).
    std::string text = "{\"products\":[" + row("a", "Consumable", "1.99", "EUR") + "," +
                       row("b", "NonConsumable", "3", "USD") + "," + row("c", "Consumable", "1.999", "EUR") + "," +
                       row("d", "Consumable", "-1", "EUR") + "," + row("e", "Consumable", "1,99", "EUR") + "," +
                       row("f", "Gift", "1.99", "EUR") + "," + row("g", "Consumable", "1.99", "eur") + "," +
                       row("a", "Consumable", "2.99", "EUR") + "," + row("h", "Consumable", "1.", "EUR") + "]}";
    StoreCatalog catalog = StoreCatalog::Parse(text);
    ASSERT_EQ(catalog.entries.size(), 2u);
    EXPECT_EQ(catalog.Find("a")->price, "1.99") << "the first of a repeated id stands";
    EXPECT_EQ(catalog.Find("b")->type, StoreProduct::Type::NonConsumable);
    // Valid JSON whose top level is an array, not an object with products, gives an empty
    // catalogue.
    EXPECT_TRUE(StoreCatalog::Parse("[]").entries.empty());
}
}  // namespace

namespace {
TEST_F(LocalStoreTest, SettingsChooseTheOutcomeAndThePublicKey) {
    struct Case {
        const char* setting;
        LocalStore::Outcome outcome;
        bool error;
    };
    // The words are matched with their case: "fail" makes purchases fail, while "Fail" is unknown,
    // so it is logged as an error and falls back to Complete.
    const Case cases[] = {{"complete", LocalStore::Outcome::Complete, false},
                          {"fail", LocalStore::Outcome::Fail, false},
                          {"cancel", LocalStore::Outcome::Cancel, false},
                          {"pending", LocalStore::Outcome::Pending, false},
                          {"Fail", LocalStore::Outcome::Complete, true},
                          {"", LocalStore::Outcome::Complete, true}};
    for (const Case& c : cases) {
        HostSettings s;
        s.storeOutcome = c.setting;
        s.storePublicKey = "/keys/store.pem";
        HostSettings::Set(s);
        // The log keeps the lines of earlier cases, so an error shows as growth during this case.
        size_t before = logLines().size();
        LocalStore::Options o = LocalStore::OptionsFromSettings();
        EXPECT_EQ(o.outcome, c.outcome) << c.setting;
        EXPECT_EQ(logLines().size() > before, c.error) << c.setting;
        EXPECT_EQ(o.publicKeyPath, "/keys/store.pem");
    }
    // The settings are global, so they are put back to their defaults first. Without a configured
    // path, the public key path must contain the store's own file name.
    HostSettings::Set(HostSettings{});
    EXPECT_NE(ReceiptVerifier::PublicKeyPathFromSettings().find(LocalStore::kPublicKeyFile), std::string::npos);
}
}  // namespace
