#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/services/LocalStore.h"
#include "platform/services/StoreCatalog.h"
#include "platform/web/HostSettings.h"
#include "services/IAPManager.h"
#include "support/ProgressWorld.h"
#include "support/TempFolder.h"

// The store module on the store of this machine: its receipts are signed with the key the local
// store makes, and the game checks them with the public key the settings name.
class IAPLocalStoreTest : public ProgressWorld {
protected:
    IAPLocalStoreTest() {
        HostSettings s = HostSettings::Current();
        s.storePublicKey = tmp.File("store-key.pub.pem");
        HostSettings::Set(s);
    }
    ~IAPLocalStoreTest() override {
        runtime().services() = ServicePorts();
        HostSettings::Set(HostSettings());
    }
    // A start of the game: a new local store over the same files and a new store module.
    void StartGame(LocalStore::Outcome outcome) {
        LocalStore::Options o;
        o.catalogPath = StoreCatalog::DefaultPath();
        o.privateKeyPath = tmp.File("store-key.pem");
        o.publicKeyPath = tmp.File("store-key.pub.pem");
        o.ledgerPath = tmp.File("store-purchases.json");
        o.outcome = outcome;
        if (iap) Object::Destroy(iap);
        Step();
        store = std::make_unique<LocalStore>(o);
        engine().AddSystem(store.get());
        runtime().services().store = store.get();
        iap = Make("Store")->AddComponent<IAPManager>();
        Step(3);
    }

    TempFolder tmp;
    std::unique_ptr<LocalStore> store;
    IAPManager* iap = nullptr;
};

TEST_F(IAPLocalStoreTest, APurchaseLeftPendingIsGrantedOnceAtTheNextStart) {
    StartManagers();
    int balance = wallet().coins();
    StartGame(LocalStore::Outcome::Pending);
    ASSERT_TRUE(iap->IsInitialized());
    iap->BuyProductID("com.vexmoor.coins1");
    Step(3);
    EXPECT_EQ(wallet().coins(), balance) << "still with the store";

    StartGame(LocalStore::Outcome::Complete);
    EXPECT_EQ(wallet().coins(), balance + 500);
    StartGame(LocalStore::Outcome::Complete);
    EXPECT_EQ(wallet().coins(), balance + 500) << "answered Complete: not delivered again";
}

TEST_F(IAPLocalStoreTest, APurchaseCompletesWithTheLocalStoresSignedReceipt) {
    StartManagers();
    int balance = wallet().coins();
    StartGame(LocalStore::Outcome::Complete);
    iap->BuyProductID("com.vexmoor.coins2");
    Step(3);
    EXPECT_EQ(wallet().coins(), balance + 2700);
    EXPECT_EQ(QueuedEvents(), 1);
}

// The store's record that a purchase was answered Complete did not reach its disk: the purchase is
// delivered again at the next start, answered Complete, and granted once.
TEST_F(IAPLocalStoreTest, APurchaseWhoseCompleteWasNotRecordedIsNotGrantedTwice) {
    StartManagers();
    int balance = wallet().coins();
    StartGame(LocalStore::Outcome::Complete);
    auto read = [&] {
        std::ifstream in(tmp.File("store-purchases.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    iap->BuyProductID("com.vexmoor.coins4");
    std::string paidNotAnswered = read();  // the purchase kept as pending, before its delivery
    ASSERT_NE(paidNotAnswered.find("com.vexmoor.coins4"), std::string::npos);
    Step(3);
    EXPECT_EQ(wallet().coins(), balance + 32000);
    std::ofstream(tmp.File("store-purchases.json"), std::ios::trunc) << paidNotAnswered;

    StartGame(LocalStore::Outcome::Complete);
    EXPECT_EQ(wallet().coins(), balance + 32000);
    EXPECT_EQ(QueuedEvents(), 1);
    EXPECT_EQ(read().find("\"pending\":[{"), std::string::npos) << "answered Complete this time";
}
