// The synchroniser's queue and its handling of server replies, driven directly (the upload's
// transport is the server client's; its own tests run against a local server).
#include <algorithm>

#include "meta/AchievementsManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/TakeCoinSaveEvent.h"
#include "services/AnalyticsController.h"
#include "support/ProgressWorld.h"
#include "support/StoreReceipts.h"
#include "support/ScriptedAnalytics.h"

namespace {

class DataSyncControllerTest : public ProgressWorld {
protected:
    void SetUp() override { StartManagers(); }
    // Goes straight to the queue with a chosen amount, and hands the upload flag on unchanged.
    bool Spend(int amount, bool upload = false) {
        return sync().AddNewEvent(LocalSaveDataEvent(DataEventType::SPEND_COINS, SpendCoinSaveEvent(amount).ToJSON()),
                                  upload);
    }
};

TEST_F(DataSyncControllerTest, AnEventIsStoredThenAppliedAndTheLastFlagWins) {
    EXPECT_TRUE(TakeCoin(5));
    EXPECT_EQ(QueuedEvents(), 1);
    EXPECT_EQ(wallet().coins(), 5);
    EXPECT_TRUE(sync().offline_data_is_dirty);
    // The price in the event, 3, is what the wallet pays, whatever the shop asks for the item.
    ASSERT_TRUE(sync().AddNewEvent(LocalSaveDataEvent(DataEventType::BUY_ITEM, BuyItemSaveEvent(3, 205).ToJSON()), true));
    EXPECT_TRUE(sync().mustSendProgress);
    // A later event without upload cancels the upload that has not started yet.
    TakeCoin(5);
    EXPECT_FALSE(sync().mustSendProgress);
    // 5 picked up, 3 paid for the item and 5 picked up again: 5 - 3 + 5 = 7.
    EXPECT_EQ(wallet().coins(), 7);
}

TEST_F(DataSyncControllerTest, AnEmptyStoredQueueTextCountsAsTheEmptyQueue) {
    PlayerPrefs::SetString("offline_events", "");
    EXPECT_TRUE(TakeCoin(5));
    EXPECT_EQ(QueuedEvents(), 1);
    EXPECT_EQ(wallet().coins(), 5);
}

TEST_F(DataSyncControllerTest, AnUnreadableQueueIsKeptAsideNotOverwritten) {
    // Text that does not parse cannot be added to. It is copied to a key of its own and a new
    // queue begins with the pickup, so one event is queued and the old text is still there to look
    // at.
    PlayerPrefs::SetString("offline_events", "{broken");
    EXPECT_TRUE(TakeCoin(5));
    EXPECT_EQ(PlayerPrefs::GetString("offline_events_unreadable"), "{broken");
    EXPECT_EQ(QueuedEvents(), 1);
}

TEST_F(DataSyncControllerTest, AnUploadWithAnEmptyQueueSendsNothingAndClearsTheRequest) {
    // The request is raised by hand, as no event is there to raise it. With nothing to send, the
    // sync must lower it again and not enter SYNCHRONIZING, since no reply would come to end that
    // state.
    sync().ForceToSendProgress();
    sync().SyncDataWithServer();
    EXPECT_FALSE(sync().mustSendProgress);
    EXPECT_EQ(sync().syncState(), DataSyncState::SYNCHRONIZED);
}

// What each reply to an upload does to items, coins, queue, dirty flag and the upload request.
TEST_F(DataSyncControllerTest, TheOutcomeOfEachUploadReply) {
    // The state expected after the reply. Every row starts from 7 coins (10 taken, 3 spent), no
    // owned items and 2 queued events, so a row with 7, {}, 2 and true says that the reply changed
    // nothing in the ledger.
    struct Case {
        const char* name;
        std::string reply;  // empty: the transport failed
        int coins;
        std::vector<int> owned;
        int queued;
        bool dirty;
        bool wanted;
    };
    // A reply with a status settles the batch, even when it is a refusal: the queue empties and
    // the server's figures are taken. Without a status the 40 coins and item 101 are ignored and
    // the batch stays. Coins may come as text, as in "900". A success without coins or items
    // empties the queue and leaves the balance at 7. Only the transport error keeps the upload
    // request raised.
    const Case cases[] = {
        {"success", R"({"status":"success","coins":"900","items":[{"item":205}]})", 900, {205}, 0, false, false},
        {"refused", R"({"status":"nope","coins":40,"items":[{"item":101}]})", 40, {101}, 0, false, false},
        {"no status", R"({"coins":40,"items":[{"item":101}]})", 7, {}, 2, true, false},
        {"not json", "<html>", 7, {}, 2, true, false},
        {"missing keys", R"({"status":"success"})", 7, {}, 0, false, false},
        {"transport error", "", 7, {}, 2, false, true},
    };
    for (const auto& c : cases) {
        // The rows share one world, so queue, owned items and balance are emptied before each.
        // Otherwise the 900 coins and item 205 of the first row would carry over into the second.
        sync().InitializeOfflineEvents(true);
        PlayerPrefs::DeleteKey("shop_data");
        shop().LoadLocalData(true);
        wallet().OnGetCurrencyFromServer(0);
        TakeCoin(10);
        Spend(3, true);
        ASSERT_TRUE(sync().mustSendProgress);
        sync().SyncDataWithServer();
        ASSERT_EQ(sync().syncState(), DataSyncState::SYNCHRONIZING) << c.name;
        // The reply is handed in directly in place of the transport's. Of the two flags, the first
        // marks a reply to a login and the second a reply to an upload.
        if (c.reply.empty()) sync().OnDataSyncWithServerError("Couldn't connect to server");
        else sync().OnGetDataFromServer(c.reply, false, true);
        EXPECT_EQ(wallet().coins(), c.coins) << c.name;
        EXPECT_EQ(StoredOwnedIds(), c.owned) << c.name;
        EXPECT_EQ(QueuedEvents(), c.queued) << c.name;
        EXPECT_EQ(sync().offline_data_is_dirty, c.dirty) << c.name;
        EXPECT_EQ(sync().mustSendProgress, c.wanted) << c.name;
        EXPECT_EQ(sync().syncState(), DataSyncState::SYNCHRONIZED) << c.name;
    }
}

TEST_F(DataSyncControllerTest, EventsDuringAnUploadAreKeptAndAppliedOnTopOfTheServersFigures) {
    TakeCoin(5);
    sync().ForceToSendProgress();
    sync().SyncDataWithServer();
    // Picked up while the upload is in flight: stored and applied at once.
    EXPECT_TRUE(TakeCoin(5));
    EXPECT_TRUE(TakeCoin(10));
    EXPECT_EQ(wallet().coins(), 20);
    // The server counted the uploaded pickup: 5.
    sync().OnGetDataFromServer(R"({"status":"success","coins":5,"items":[]})", false, true);
    // Only the first pickup was in the uploaded batch, so it leaves the queue and the two later
    // ones are added to the server's 5: 5 + 5 + 10 = 20. Taking the server's figure alone would
    // give 5, and keeping the uploaded pickup as well would give 25.
    EXPECT_EQ(wallet().coins(), 20) << "neither lost nor counted twice";
    EXPECT_EQ(QueuedEvents(), 2);
    EXPECT_TRUE(sync().offline_data_is_dirty);
}

TEST_F(DataSyncControllerTest, APurchaseDuringAnUploadStaysOwnedAfterTheReply) {
    TakeCoin(5);
    sync().ForceToSendProgress();
    sync().SyncDataWithServer();
    // The wallet holds only 5 coins here, yet the purchase goes through; this call does not depend
    // on the balance covering the price.
    shop().BuyItemByID(205, false);
    EXPECT_EQ(StateOf(205), ShopItemState::BOUGHT);
    sync().OnGetDataFromServer(R"({"status":"success","coins":1000,"items":[]})", false, true);
    EXPECT_EQ(StateOf(205), ShopItemState::BOUGHT);
    EXPECT_EQ(StoredOwnedIds(), (std::vector<int>{205}));
    // The server's 1000 does not include the purchase yet, so its price of 400 is taken off again:
    // 1000 - 400 = 600.
    EXPECT_EQ(wallet().coins(), 600);
    EXPECT_TRUE(sync().mustSendProgress) << "the purchase asked for an upload of its own";
}

TEST_F(DataSyncControllerTest, ALoginReplyTakesCoinsOnlyWithAnEmptyQueue) {
    // A login reply needs no status, unlike the reply to an upload.
    sync().OnGetDataFromServer(R"({"coins":70,"items":[{"item":1}]})", true, false);
    EXPECT_EQ(wallet().coins(), 70);
    TakeCoin(5);
    // The server's 500 cannot include the queued pickup, so taking it would lose the 5 coins or
    // need them added again. The balance stays at 70 + 5 = 75.
    sync().OnGetDataFromServer(R"({"coins":500,"items":[{"item":1}]})", true, false);
    EXPECT_EQ(wallet().coins(), 75) << "the local balance holds while events wait for upload";
    EXPECT_EQ(QueuedEvents(), 1);
}

TEST_F(DataSyncControllerTest, ALoginReplyDuringAnUploadLeavesTheUploadInFlight) {
    TakeCoin(5);
    sync().ForceToSendProgress();
    sync().SyncDataWithServer();
    // This reply answers the login, not the batch. The state must stay SYNCHRONIZING until the
    // upload's own reply arrives, and that one empties the queue.
    sync().OnGetDataFromServer(R"({"coins":70,"items":[]})", true, false);
    EXPECT_EQ(sync().syncState(), DataSyncState::SYNCHRONIZING);
    sync().OnGetDataFromServer(R"({"status":"success","coins":5,"items":[]})", false, true);
    EXPECT_EQ(sync().syncState(), DataSyncState::SYNCHRONIZED);
    EXPECT_EQ(QueuedEvents(), 0);
}

TEST_F(DataSyncControllerTest, TheLoginRetryWaitFollowsTheTable) {
    struct Case {
        int attempts;
        float wait;
    };
    EXPECT_FLOAT_EQ(sync().GetTryRate(), 180.0f) << "an empty table";
    sync().tries = {{2, 10}, {5, 60}};
    // A row is an attempt limit and a wait in seconds, and the first row whose limit is above the
    // attempts made gives the wait. 1 is below 2, so 10. 2 is not below 2 but is below 5, so 60. 5
    // and 9 are past both rows and get the default of 180.
    for (Case c : {Case{1, 10}, Case{2, 60}, Case{4, 60}, Case{5, 180}, Case{9, 180}}) {
        sync().triesAmount = c.attempts;
        EXPECT_FLOAT_EQ(sync().GetTryRate(), c.wait) << c.attempts;
    }
    // One attempt is below 3, so the row matches, but a wait of 0 falls back to 180 rather than
    // retrying without a pause.
    sync().tries = {{3, 0}};
    sync().triesAmount = 1;
    EXPECT_FLOAT_EQ(sync().GetTryRate(), 180.0f) << "a rate of 0";
}

TEST_F(DataSyncControllerTest, BuyingTheBunkerOrAMaskPieceCompletesItsAchievement) {
    ScriptedAnalytics analytics;
    runtime().services().analytics = &analytics;
    auto* achievements = GameObject::Find("Managers")->AddComponent<AchievementsManager>();
    GameObject::Find("Managers")->AddComponent<AnalyticsController>();
    Step();
    analytics.Answer(AnalyticsService::DependencyStatus::Available);
    shop().BuyItemByID(100, true);
    shop().BuyItemByID(104, true);
    auto bought = analytics.Find("event", "BuyShopItem");
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(std::get<int64_t>(bought[0].parameters[0].value), 100);
    EXPECT_EQ(std::get<int64_t>(bought[1].parameters[0].value), 104);
    // The services hold a plain pointer to the analytics object on this function's stack, so it is
    // dropped before the function returns.
    runtime().services() = ServicePorts();
    EXPECT_TRUE(achievements->isAchievementCompleted(AchievementType::BUNKER));
    EXPECT_TRUE(achievements->isAchievementCompleted(AchievementType::CHAPTER_1));
}

// Each mask piece completes the achievement group of its own chapter, and no other chapter's.
TEST_F(DataSyncControllerTest, BuyingAMaskPieceCompletesItsOwnChaptersAchievementOnly) {
    auto* achievements = GameObject::Find("Managers")->AddComponent<AchievementsManager>();
    Step();
    struct Case {
        int item;
        AchievementType group;
    };
    // Item numbers do not follow chapter numbers: 101 belongs to chapter 5 and 104 to chapter 1,
    // so the group cannot be computed from the id.
    const Case cases[] = {{101, AchievementType::CHAPTER_5}, {102, AchievementType::CHAPTER_4}, {103, AchievementType::CHAPTER_2},
                          {104, AchievementType::CHAPTER_1}, {105, AchievementType::CHAPTER_6}, {106, AchievementType::CHAPTER_3}};
    const AchievementType chapters[] = {AchievementType::CHAPTER_1, AchievementType::CHAPTER_2, AchievementType::CHAPTER_3,
                                        AchievementType::CHAPTER_4, AchievementType::CHAPTER_5, AchievementType::CHAPTER_6};
    for (const Case& c : cases) {
        for (bool free : {true, false}) {
            // Clears what the previous pass completed; otherwise its chapter would still count as
            // done and fail the check that no other chapter is.
            achievements->ResetData();
            ASSERT_TRUE(sync().AddNewEvent(LocalSaveDataEvent(DataEventType::BUY_ITEM, BuyItemSaveEvent(free ? 0 : 50, c.item).ToJSON()), true));
            for (AchievementType chapter : chapters)
                EXPECT_EQ(achievements->isAchievementCompleted(chapter), chapter == c.group)
                    << "item " << c.item << (free ? " granted" : " bought") << ", group " << static_cast<int>(chapter);
        }
    }
}

// The starter pack's item 208, owned through a store purchase, as the shop's own purchases are:
// a server list that has not seen the purchase yet does not take it away.
class StarterPackSyncTest : public ProgressWorld {
protected:
    // The constructor runs before SetUp, so item 208 is already in the catalogue when the managers
    // start.
    StarterPackSyncTest() {
        ShopCatalogue c = SmallCatalogue();
        c.shopItems.push_back(StarterPackItem());
        ShopCatalogue::SetCurrent(std::move(c));
    }
    void SetUp() override { StartManagers(); }
    // What the store module does for a paid starter pack.
    void BuyStarterPack() {
        // A failed ASSERT here leaves only this helper and not the test that called it, which is
        // why the first test checks Owns208 again before the reply.
        ASSERT_TRUE(sync().AddNewEvent(
            LocalSaveDataEvent(DataEventType::BUY_IAP, BuyIAPSaveEvent("com.vexmoor.starterpack", 5000, "GPA.9", "tok").ToJSON()), true));
        // The event carries product, coins, order and token but no item number, so 208 is named
        // here.
        shop().ReapplyPurchase(208);
    }
    // Asks both the shop's state and the stored list, as a reply could change one and not the
    // other.
    bool Owns208() {
        auto owned = StoredOwnedIds();
        return ShopManager::IsItemBought(208) && std::find(owned.begin(), owned.end(), 208) != owned.end();
    }
};

TEST_F(StarterPackSyncTest, ALoginReplyThatHasNotSeenThePackKeepsItsItem) {
    BuyStarterPack();
    ASSERT_TRUE(Owns208());
    // The pack's event is still queued, so the reply's 0 coins are not taken and 5000 stays. Its
    // item list is merged all the same: 205 is added and 208 is kept.
    sync().OnGetDataFromServer(R"({"coins":0,"items":[{"item":205}]})", true, false);
    EXPECT_TRUE(Owns208());
    EXPECT_EQ(StateOf(205), ShopItemState::BOUGHT);
    EXPECT_EQ(wallet().coins(), 5000);
}

TEST_F(StarterPackSyncTest, APackBoughtDuringAnUploadKeepsItsItemAfterTheReply) {
    TakeCoin(5);
    sync().ForceToSendProgress();
    sync().SyncDataWithServer();
    BuyStarterPack();
    sync().OnGetDataFromServer(R"({"status":"success","coins":5,"items":[]})", false, true);
    EXPECT_TRUE(Owns208());
    // The server's 5 plus the pack's 5000, whose event came after the batch was sent and so is
    // still queued.
    EXPECT_EQ(wallet().coins(), 5005);
    EXPECT_EQ(QueuedEvents(), 1);
}

// Starts no managers by itself, so that a test can fill the preferences first, as an earlier run
// would have.
class DataSyncStartTest : public ProgressWorld {};

TEST_F(DataSyncStartTest, AStoredQueueAtStartAsksForAnUpload) {
    // One pickup of 5 coins in the queue's stored form. The payload is JSON text inside a JSON
    // string, hence the escaped quotes.
    PlayerPrefs::SetString("offline_events",
                           R"({"events":[{"type":0,"properties":"{\"amount\":5}","date":"12/26/2026 13:05:00"}]})");
    StartManagers();
    EXPECT_TRUE(sync().offline_data_is_dirty);
    EXPECT_TRUE(sync().mustSendProgress);
    // Loading the queue only asks for an upload; none has started yet.
    EXPECT_EQ(sync().syncState(), DataSyncState::SYNCHRONIZED);
}

}  // namespace
