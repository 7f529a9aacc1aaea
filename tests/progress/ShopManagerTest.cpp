// Ownership, selection and purchase in the shop's model.
#include <fstream>
#include <iterator>

#include "platform/storage/PlayerPrefs.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/RestoreOldSaveData.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopItemSaveDataPackage.h"
#include "progress/ShopLoader.h"
#include "screens/GameUIController.h"
#include "support/ProgressWorld.h"

namespace {

using S = ShopItemState;

// These tests drive the shop's model and read the outcome from the records' states, the wallet,
// the stored preferences and the queue of events for the server. Stored data is written before
// StartManagers, because the shop loads it there; migrations of old keys need one more frame.
// Purchases made by the player change the record at once and queue an event, while a list from the
// server replaces what is stored. The catalogue tests at the end need no world: they load or parse
// text and check the error given.
class ShopManagerTest : public ProgressWorld {};

TEST_F(ShopManagerTest, WithAnEmptyStoreFreeItemsAreNotOwned) {
    StartManagers();
    // Item 0 is the selected default look; its ownership comes only with a stored entry.
    EXPECT_EQ(StateOf(0), S::SELECTED);
    EXPECT_FALSE(ShopManager::IsItemBought(205));
    EXPECT_EQ(StateOf(205), S::UNLOCKED);
    // The fallback of -1 tells a stored 0 from a missing key, so this shows that the default look
    // was really written at start.
    EXPECT_EQ(PlayerPrefs::GetInt("nun_weapon", -1), 0);
}

TEST_F(ShopManagerTest, AnyStoredEntryMakesFreeItemsOwnedFromTheNextLoad) {
    // The stored entry is for 101, which has nothing to do with the default look: having any entry
    // at all is what makes the free items count as owned.
    PlayerPrefs::SetString("shop_data", R"({"items":[{"id":101}]})");
    StartManagers();
    EXPECT_EQ(StateOf(101), S::BOUGHT);
    EXPECT_EQ(StateOf(0), S::SELECTED);  // the free default look, owned and selected
    EXPECT_EQ(StateOf(102), S::UNLOCKED);
}

TEST_F(ShopManagerTest, OwnershipIsTheBoughtStateAndTheDefaultLookIsUsableOnAFreshInstall) {
    StartManagers();
    // A fresh install: nothing is owned, yet the free default look is selected and can be worn.
    EXPECT_FALSE(ShopManager::IsItemBought(0));
    EXPECT_TRUE(shop().IsWeaponAvailable(0));
    EXPECT_EQ(shop().selectedWeapon, 0);
    struct Case {
        int id;
        S state;
        bool owned;
    };
    // The rows for look 1 matter most: SELECTED and NOT_SELECTED are what a bought look moves
    // between, and neither counts as BOUGHT here.
    const Case cases[] = {{205, S::BOUGHT, true},    {205, S::UNLOCKED, false}, {205, S::LOCKED, false},
                          {101, S::DISABLED, false}, {1, S::SELECTED, false},   {1, S::NOT_SELECTED, false}};
    for (const Case& c : cases) {
        shop().GetShopItemDataByID(c.id)->state = c.state;
        EXPECT_EQ(ShopManager::IsItemBought(c.id), c.owned) << c.id << " in state " << static_cast<int>(c.state);
    }
    EXPECT_FALSE(ShopManager::IsItemBought(9999));  // not in the catalogue
}

TEST_F(ShopManagerTest, BuyingQueuesAnUploadedEventTakesThePriceAndStoresTheItem) {
    StartManagers();
    shop().BuyItemByID(205, false);
    EXPECT_EQ(StateOf(205), S::BOUGHT);
    // The wallet starts at 0 and item 205 costs 400, so the balance goes to -400.
    EXPECT_EQ(wallet().coins(), -400) << "no affordability test here: the buttons test first";
    EXPECT_EQ(StoredOwnedIds(), (std::vector<int>{205}));
    auto queue = DataSyncController::StoredQueue();
    ASSERT_EQ(queue.events.size(), 1u);
    EXPECT_EQ(queue.events[0].type, DataEventType::BUY_ITEM);
    // The properties are compared as exact text, so the order of the keys and the lack of spaces
    // are part of what is checked.
    EXPECT_EQ(queue.events[0].properties, R"({"price":400,"id":205})");
    EXPECT_TRUE(sync().mustSendProgress);
}

TEST_F(ShopManagerTest, AFreeGrantCostsNothing) {
    StartManagers();
    // The second argument makes the purchase free. The event then carries price 0 and not the
    // catalogue's price, so it records what was really paid.
    shop().BuyItemByID(104, true);
    EXPECT_EQ(StateOf(104), S::BOUGHT);
    EXPECT_EQ(wallet().coins(), 0);
    EXPECT_EQ(DataSyncController::StoredQueue().events[0].properties, R"({"price":0,"id":104})");
}

TEST_F(ShopManagerTest, AnIdTheCatalogueLacksBuysNothingAndIsNotOwned) {
    StartManagers();
    // An unknown id must stop before anything is queued. The expected log text is the shop's own,
    // so rewording it there means changing it here.
    shop().BuyItemByID(999, false);
    EXPECT_EQ(QueuedEvents(), 0);
    EXPECT_FALSE(ShopManager::IsItemBought(999));
    EXPECT_TRUE(Logged("No existe el shop Item"));
}

TEST_F(ShopManagerTest, BuyingACosmeticSelectsItAtOnce) {
    StartManagers();
    // A look ends a purchase as SELECTED, not BOUGHT, and the one worn before it drops to
    // NOT_SELECTED, so a single look is worn at a time.
    shop().BuyItemByID(1, false);
    EXPECT_EQ(StateOf(1), S::SELECTED);
    EXPECT_EQ(StateOf(0), S::NOT_SELECTED);
    EXPECT_EQ(PlayerPrefs::GetInt("nun_weapon"), 1);
    EXPECT_EQ(shop().selectedWeapon, 1);
}

TEST_F(ShopManagerTest, AnItemThatNeedsAnotherUnlocksInTheSamePurchase) {
    StartManagers();
    EXPECT_EQ(StateOf(206), S::LOCKED);
    // No frame or reload comes between the purchase and the check, so the items that depend on 205
    // must be looked at again inside BuyItemByID itself.
    shop().BuyItemByID(205, false);
    EXPECT_EQ(StateOf(206), S::UNLOCKED);
}

TEST_F(ShopManagerTest, MaskPiecesAreLockedWhileAChapterIsPlayedAndAServerListUnlocksThem) {
    // Piece 103 is owned beforehand to show that disabling passes over owned pieces. Piece 104 is
    // spared for another reason: it is the exception passed in.
    PlayerPrefs::SetString("shop_data", R"({"items":[{"id":103}]})");
    StartManagers();
    shop().DisableAllMaskPiecesExcept(104);
    for (int id : {101, 102, 105, 106}) EXPECT_EQ(StateOf(id), S::DISABLED) << id;
    EXPECT_EQ(StateOf(103), S::BOUGHT);
    EXPECT_EQ(StateOf(104), S::UNLOCKED);
    // The list names only 103, which is owned already, yet the disabled pieces come back on sale
    // without a call to EnableAllDisabledMaskPieces. A server answer during a chapter therefore
    // lifts the lock.
    shop().OnGetServerData({103});
    for (int id : {101, 102, 105, 106}) EXPECT_EQ(StateOf(id), S::UNLOCKED) << id;
}

TEST_F(ShopManagerTest, AServerListReplacesTheStoreKeepingDuplicatesAndSkippingUnknownIds) {
    StartManagers();
    shop().BuyItemByID(1, false);
    // The store holds item 1 before this call and 205 twice after it: the list is not merged with
    // the old entries, 777 is dropped because the catalogue lacks it, and the repeated id is kept.
    shop().OnGetServerData({205, 205, 777});
    EXPECT_EQ(StoredOwnedIds(), (std::vector<int>{205, 205}));
    // The selected cosmetic is no longer owned but not locked: it stays selected.
    EXPECT_EQ(StateOf(1), S::SELECTED);
    EXPECT_EQ(PlayerPrefs::GetInt("nun_weapon"), 1);
}

TEST_F(ShopManagerTest, AnOldVersionKeyQueuesAFreeGrantAndIsOwnedOnlyOnceTheServerAnswers) {
    PlayerPrefs::SetInt("old_halo_bought", 1);
    StartManagers();
    Step();  // the synchroniser's first pass runs the migration
    // The old key goes as soon as the event is stored, so the queue is then the only trace of the
    // old purchase, and the item itself is still not owned.
    EXPECT_FALSE(PlayerPrefs::HasKey("old_halo_bought"));
    auto queue = DataSyncController::StoredQueue();
    ASSERT_EQ(queue.events.size(), 1u);
    EXPECT_EQ(queue.events[0].properties, R"({"price":0,"id":1})");
    EXPECT_TRUE(sync().mustSendProgress);
    EXPECT_FALSE(ShopManager::IsItemBought(1));
}

TEST_F(ShopManagerTest, AnOldBunkerMarkRestoresTheBunker) {
    PlayerPrefs::SetInt("museum_lights", 1);
    StartManagers();
    Step();
    EXPECT_FALSE(PlayerPrefs::HasKey("museum_lights"));
    // Using at() makes an empty queue fail the test with an exception instead of reading past the
    // end.
    EXPECT_EQ(DataSyncController::StoredQueue().events.at(0).properties, R"({"price":0,"id":100})");
}

// An old purchase recorded on an item's view is granted once, free, and its key goes with the grant.
TEST_F(ShopManagerTest, AnOldKeyOnAnItemViewGrantsThatItemOnce) {
    struct Case {
        const char* what;
        bool bunker;
        int stored;  // -1: no key
        bool granted;
    };
    // The two kinds of key are read differently: an item key counts by being there, even when it
    // holds 0, while a bunker mark counts only above 0.
    const Case cases[] = {
        {"an item key", false, 1, true},       {"an item key holding 0", false, 0, true},
        {"a bunker mark above 0", true, 1, true}, {"a bunker mark of 0", true, 0, false},
        {"no key", false, -1, false},
    };
    StartManagers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Queue, store and records are reset for each row. Otherwise the grant of the row before
        // would leave 205 owned and a second event in the queue.
        sync().InitializeOfflineEvents(true);
        ASSERT_TRUE(PlayerPrefs::SetString("shop_data", "{}"));
        shop().LoadLocalData(true);
        if (c.stored >= 0) ASSERT_TRUE(PlayerPrefs::SetInt("old_key", c.stored));
        GameObject* v = Make("ItemView");
        auto* view = v->AddComponent<ShopItemBehaviour>();
        // The record's link to the view and the restorer's two fields are set before the Step
        // below, in which the restore happens.
        shop().GetShopItemDataByID(205)->item = view;
        auto* restore = v->AddComponent<RestoreOldSaveData>();
        restore->oldSaveName = "old_key";
        restore->bunker = c.bunker;
        int coins = wallet().coins();
        Step();
        EXPECT_EQ(ShopManager::IsItemBought(205), c.granted);
        EXPECT_EQ(wallet().coins(), coins);  // granted free
        // A key is used up only by a grant. The bunker mark of 0 is the one row where a key is
        // stored and nothing granted, so there it must still exist.
        EXPECT_EQ(PlayerPrefs::HasKey("old_key"), c.stored >= 0 && !c.granted);
        auto queue = DataSyncController::StoredQueue();
        ASSERT_EQ(queue.events.size(), c.granted ? 1u : 0u);
        if (c.granted) EXPECT_EQ(queue.events[0].properties, R"({"price":0,"id":205})");
        // The record lets go of the view before the view is destroyed, so the reload in the next
        // row can't reach it. Deleting the key clears the one left by a refused row.
        shop().GetShopItemDataByID(205)->item = nullptr;
        engine().Destroy(v);
        PlayerPrefs::DeleteKey("old_key");
        Step();
    }
}

TEST_F(ShopManagerTest, AnExtraDayBoughtInALevelCountsFromTheNextLevel) {
    StartManagers();
    GameObject* level = Make("Level");
    auto* ui = level->AddComponent<GameUIController>();
    level->AddComponent<ShopLoader>();
    Step();
    EXPECT_EQ(ui->totalDaysAvailable, 3);
    // The days are counted when a level starts: the running level stays at 3 after the purchase,
    // and a second level with its own loader gets 3 + 1 = 4.
    shop().BuyItemByID(205, false);
    EXPECT_EQ(ui->totalDaysAvailable, 3);
    GameObject* next = Make("NextLevel");
    auto* ui2 = next->AddComponent<GameUIController>();
    next->AddComponent<ShopLoader>();
    Step();
    EXPECT_EQ(ui2->totalDaysAvailable, 4);
}

TEST(ShopCatalogueTest, TheShippedCatalogueLoads) {
    ShopCatalogue c;
    std::string error;
    ASSERT_TRUE(ShopCatalogue::Load(ShopCatalogue::DefaultPath(), c, error)) << error;
    EXPECT_FALSE(c.shopItems.empty());
}

TEST(ShopCatalogueTest, ABrokenCatalogueIsRefusedNamingTheEntry) {
    struct Case {
        std::string text;
        std::string mentions;
    };
    // The last row adds these two empty lists, so that the missing item 0 is what it is refused
    // for and not the lists' absence.
    const std::string rest =
        R"("escapeRewards":[],"extraLifePrices":[])";
    const Case cases[] = {
        {"not json", "not a JSON object"},
        {R"({"items":[]})", "non-empty"},
        {R"({"items":[{"id":5,"name":"a","section":"NUN","price":1},{"id":5,"name":"b","section":"NUN","price":1}]})",
         "item 5: the id is used twice"},
        {R"({"items":[{"id":7,"name":"a","section":"HATS","price":1}]})", "item 7: \"section\""},
        {R"({"items":[{"id":8,"name":"a","section":"NUN","price":-3}]})", "item 8: \"price\""},
        {R"({"items":[{"id":9,"name":"a","section":"NUN","price":1,"hasOtherItemDependency":true,"dependencyItemID":44}]})",
         "item 9: depends on item 44"},
        {R"({"items":[{"id":9,"name":"a","section":"NUN","price":1}],)" + rest + "}", "lacks item 0"},
    };
    for (const auto& c : cases) {
        ShopCatalogue out;
        std::string error;
        EXPECT_FALSE(ShopCatalogue::Parse(c.text, out, error)) << c.text;
        // Only a fragment of the message is required, enough to show which entry is at fault.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

// An escape's reward and an extra life's price are whole coins from 0 to a million: the shipped file with
// one of them changed loads or is refused naming the row.
TEST(ShopCatalogueTest, RewardsAndPricesOutsideTheirRangeAreRefused) {
    std::ifstream in(ShopCatalogue::DefaultPath());
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The values are text because some fit no integer type. 4294967296 is 2^32, which cut to 32
    // bits would become 0 and pass as valid; 2147483648 is one more than a signed 32-bit integer
    // holds.
    struct Case {
        const char* list;
        const char* value;
        bool ok;
    } cases[] = {
        {"escapeRewards", "0", true},          {"escapeRewards", "1000000", true},
        {"escapeRewards", "1000001", false},   {"escapeRewards", "-1", false},
        {"escapeRewards", "4294967296", false}, {"escapeRewards", "99999999999999999999", false},
        {"extraLifePrices", "0", true},        {"extraLifePrices", "1000000", true},
        {"extraLifePrices", "-50", false},     {"extraLifePrices", "2147483648", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.value);
        std::string text = shipped;
        // Finds the list by its quoted name and then the first "currency" after it, which belongs
        // to the row for difficulty 0. If the name isn't found, the second search starts at npos
        // and fails too, so one assertion covers both.
        const size_t list = text.find(std::string("\"") + c.list + "\"");
        const size_t at = text.find("\"currency\": ", list);
        ASSERT_NE(at, std::string::npos);
        // The 12 is the length of the searched text: ten characters for the quoted word, then the
        // colon and one space. The value runs up to the next comma, brace or line end.
        const size_t value = at + 12, end = text.find_first_of(",}\n", value);
        text.replace(value, end - value, c.value);
        ShopCatalogue out;
        std::string error;
        EXPECT_EQ(ShopCatalogue::Parse(text, out, error), c.ok) << error;
        // A refusal has to name both the list and the row, since the two lists hold the same kind
        // of entry.
        if (!c.ok) EXPECT_NE(error.find(std::string(c.list)), std::string::npos) << error;
        if (!c.ok) EXPECT_NE(error.find("difficulty 0"), std::string::npos) << error;
    }
}

}  // namespace
