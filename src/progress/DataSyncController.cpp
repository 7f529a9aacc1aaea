#include "progress/DataSyncController.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <random>

#include "foundation/DeveloperMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/json/JsonWriter.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/BonusCompletedSaveEvent.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/DailyRewardSaveEvent.h"
#include "progress/GameOverSaveEvent.h"
#include "progress/LedgerWrite.h"
#include "progress/ServerManager.h"
#include "progress/ShopManager.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/TakeCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "meta/AchievementsManager.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "services/AnalyticsController.h"
#include "services/IAPManager.h"
#include "services/NotificationsManager.h"

namespace {
constexpr const char* kLog = "DataSyncController";

// The wallet effect of an event: coins added (negative: taken). Wider than an int, so that taking
// the most negative amount is still a number.
long long coinDelta(const LocalSaveDataEvent& e) {
    switch (e.type) {
        case DataEventType::TAKE_COIN: return TakeCoinSaveEvent::FromJSON(e.properties).amount;
        case DataEventType::SPEND_COINS: return -static_cast<long long>(SpendCoinSaveEvent::FromJSON(e.properties).amount);
        case DataEventType::BUY_ITEM: return -static_cast<long long>(BuyItemSaveEvent::FromJSON(e.properties).price);
        case DataEventType::BUY_IAP: return BuyIAPSaveEvent::FromJSON(e.properties).coins;
        case DataEventType::COMPLETE_ESCAPE: return CompleteEscapeSaveEvent::FromJSON(e.properties).reward;
        case DataEventType::BONUS_COMPLETED: return BonusCompletedSaveEvent::FromJSON(e.properties).amount;
        case DataEventType::GAME_OVER: return GameOverSaveEvent::FromJSON(e.properties).coins;
        case DataEventType::DAILY_REWARD: return DailyRewardSaveEvent::FromJSON(e.properties).coins;
        default: return 0;
    }
}

// Any delta past the wallet's range ends at its edge all the same, so it is first brought into an int.
bool applyCoins(long long delta) {
    if (!VirtualCurrency::instance || delta == 0) return true;
    int bounded = static_cast<int>(std::clamp<long long>(delta < 0 ? -delta : delta, 0, INT_MAX));
    if (delta > 0) return VirtualCurrency::instance->OnGetCurrency(bounded);
    return VirtualCurrency::instance->OnSpendCurrency(bounded);
}

// The batch an upload carries: its id and how many of the oldest queued events it holds.
struct Snapshot {
    std::string id;
    size_t events = 0;

    std::string ToJSON() const {
        JsonWriter w;
        w.BeginObject().Key("id").String(id).Key("events").Int(static_cast<int>(events)).EndObject();
        return w.ToString();
    }
    // The stored batch, when there is one that still fits the queue.
    static std::optional<Snapshot> Stored(size_t queued) {
        if (!PlayerPrefs::HasKey(DataSyncController::snapshotKey)) return std::nullopt;
        JsonValue v = JsonReader::Parse(PlayerPrefs::GetString(DataSyncController::snapshotKey));
        Snapshot s;
        s.id = v.GetString("id");
        auto n = v.Get("events").TryLong();
        if (s.id.empty() || !n || *n <= 0 || static_cast<size_t>(*n) > queued) return std::nullopt;
        s.events = static_cast<size_t>(*n);
        return s;
    }
    // 128 random bits as hexadecimal text.
    static std::string NewId() {
        std::random_device device;
        static const char* digits = "0123456789abcdef";
        std::string id;
        for (int i = 0; i < 4; ++i) {
            uint32_t bits = device();
            for (int d = 0; d < 8; ++d, bits >>= 4) id += digits[bits & 0xf];
        }
        return id;
    }
};

// The chapter mask pieces 101..106 complete these achievement groups.
AchievementType chapterGroup(int id) {
    static const AchievementType groups[] = {AchievementType::CHAPTER_5, AchievementType::CHAPTER_4,
                                             AchievementType::CHAPTER_2, AchievementType::CHAPTER_1,
                                             AchievementType::CHAPTER_6, AchievementType::CHAPTER_3};
    return groups[id - 101];
}
}  // namespace

void DataSyncController::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void DataSyncController::Start() {
    SetSyncState(DataSyncState::SYNCHRONIZED);
    server = ServerManager::instance;
    if (IsOfflineDataDirty()) {
        offline_data_is_dirty = true;
        mustSendProgress = true;
    }
    if (logEnabled) Log::Debug(kLog, "Offline data = " + ServerManager::MaskSecrets(StoredQueueText()));
    StartCoroutine("SyncData", SyncData());
    StartCoroutine("TellWhenSavingFails", TellWhenSavingFails());
}

Routine DataSyncController::TellWhenSavingFails() {
    for (;;) {
        // In a level, once its day panel has gone and the line has nothing else to say.
        MessagesManager* line = MessagesManager::instance;
        GameUIController* ui = GameUIController::instance;
        if (LedgerWrite::saveFailed() && line && !line->IsShown() && ui && !GameUIController::Shown(ui->newDayPanel)) {
            MessagesManager::ShowMessage(cannotSaveTerm, kCannotSaveSeconds);
            co_return;
        }
        co_await WaitForSecondsRealtime(0.5f);
    }
}

void DataSyncController::SetSyncState(DataSyncState s) {
    _syncState = s;
    if (logEnabled)
        Log::Debug(kLog, std::string("SYNC STATE = ") + (s == DataSyncState::SYNCHRONIZED ? "SYNCHRONIZED" : "SYNCHRONIZING"));
}

std::string DataSyncController::StoredQueueText() {
    std::string text = PlayerPrefs::GetString(offline_events, "{}");
    return text.empty() ? "{}" : text;
}

LocalSaveDataPackage DataSyncController::StoredQueue() {
    LocalSaveDataPackage q;
    if (!LocalSaveDataPackage::FromJSON(StoredQueueText(), q)) Log::Error(kLog, "the stored save queue is unreadable");
    return q;
}

bool DataSyncController::IsOfflineDataDirty() const {
    return PlayerPrefs::HasKey(offline_events) && !StoredQueue().events.empty();
}

bool DataSyncController::StoreQueue(const LocalSaveDataPackage& queue) {
    std::string text = queue.ToJSON();
    if (text.empty()) {
        Log::Error(kLog, "El json está vacio...no se ha guardado...");
        return false;
    }
    return PlayerPrefs::SetString(offline_events, text);
}

bool DataSyncController::AddNewEvent(const LocalSaveDataEvent& addEvent, bool mustSend) {
    LedgerWrite write;
    std::string text = PlayerPrefs::GetString(offline_events, LocalSaveDataPackage::kEmptyQueue);
    if (cachedQueueText_.empty() || text != cachedQueueText_) {
        // Someone else wrote the queue (or this is the first event): read it once into our own form.
        LocalSaveDataPackage queue;
        if (!LocalSaveDataPackage::FromJSON(text, queue)) {
            // Never write over a queue we cannot read: keep it aside for a maintainer and start anew.
            std::string aside = std::string(offline_events) + "_unreadable";
            for (int n = 2; PlayerPrefs::HasKey(aside); ++n)
                aside = std::string(offline_events) + "_unreadable" + std::to_string(n);
            // A batch of the old queue that was never answered is no batch of the new one.
            if (!PlayerPrefs::SetString(aside, text) || !PlayerPrefs::DeleteKey(snapshotKey)) return false;
            Log::Error(kLog, "the stored save queue was unreadable; kept under \"" + aside + "\" and started again");
            queue.events.clear();
        }
        text = queue.ToJSON();
    }
    if (!LocalSaveDataPackage::AppendToJSON(text, addEvent) || text.empty()) {
        Log::Error(kLog, "El json está vacio...no se ha guardado...");
        return false;
    }
    if (!PlayerPrefs::SetString(offline_events, text)) {
        Log::Error(kLog, std::string("the ") + DataEventTypeName(addEvent.type) + " event could not be stored; nothing applied");
        return false;
    }
    cachedQueueText_ = std::move(text);
    if (!ProcessLocalEvent(addEvent) || !write.Commit()) {
        Log::Error(kLog, std::string("the ") + DataEventTypeName(addEvent.type) + " event could not be stored; nothing applied");
        return false;
    }
    offline_data_is_dirty = true;
    if (uploadInFlight_) ++eventsDuringUpload_;
    if (logEnabled)
        Log::Debug(kLog, std::string("New event of type ") + DataEventTypeName(addEvent.type) +
                             " added to Offline Events. Events updated");
    mustSendProgress = mustSend;
    return true;
}

bool DataSyncController::ProcessLocalEvent(const LocalSaveDataEvent& e) {
    if (logEnabled) Log::Debug(kLog, "Event properties = " + ServerManager::MaskSecrets(e.Describe()));
    if (!applyCoins(coinDelta(e))) return false;
    if (e.type != DataEventType::BUY_ITEM) return true;
    int id = BuyItemSaveEvent::FromJSON(e.properties).id;
    if (AchievementsManager::instance) {
        if (id == 100) AchievementsManager::instance->OnCompleteAchievementAll(AchievementType::BUNKER, AchievementTarget::DISCOVER);
        if (id >= 101 && id <= 106)
            AchievementsManager::instance->OnCompleteAchievementAll(chapterGroup(id), AchievementTarget::COMPLETE);
    }
    if (id == 100 && NotificationsManager::instance) NotificationsManager::instance->CancelNotification("notification_bunker");
    if (ShopManager::instance && AnalyticsController::instance)
        if (const ShopItemData* record = ShopManager::instance->GetShopItemDataByID(id))
            AnalyticsController::instance->OnBuyShopItem(*record);
    return true;
}

void DataSyncController::ProcessLocalEvents() {
    LedgerWrite write;
    for (const auto& e : StoredQueue().events)
        if (!ProcessLocalEvent(e)) return;
    if (!write.Commit()) Log::Error(kLog, "the replayed events could not be stored");
}

void DataSyncController::InitializeOfflineEvents(bool clear) {
    LedgerWrite write;
    if (clear) PlayerPrefs::DeleteKey(offline_events);
    PlayerPrefs::SetString(offline_events, LocalSaveDataPackage::kEmptyQueue);
    // A batch id names the first events of a queue; the new queue has none of them.
    PlayerPrefs::DeleteKey(snapshotKey);
    if (!write.Commit()) Log::Error(kLog, "the empty queue could not be stored");
}

float DataSyncController::GetTryRate() const {
    for (const auto& step : tries)
        if (step.tries > triesAmount) return step.rate > 0 ? static_cast<float>(step.rate) : kDefaultTryRate;
    return kDefaultTryRate;
}

bool DataSyncController::NetworkReachable() const {
    // With no game server set the game runs offline and the queue waits.
    return Reachability::IsInternetReachable() && server && server->HasServer();
}

Routine DataSyncController::SyncData() {
    if (ShopManager::instance) {
        ShopManager::instance->RestoreOldData();
        ShopManager::instance->UpdateShop();
    }
    if (logEnabled) Log::Debug(kLog, "Starting Sync data routine");
    for (;;) {
        if (!server) server = ServerManager::instance;
        if (!NetworkReachable()) {
            connectionAvailable = false;
            co_await WaitForSeconds(refreshConnectionRateTime);
            continue;
        }
        connectionAvailable = true;
        if (server->loggedIn) {
            if (!uploadInFlight_ && offline_data_is_dirty && mustSendProgress) {
                if (logEnabled) Log::Debug(kLog, "DATA SYNC - Try to update offline data!");
                SyncDataWithServer();
                co_await WaitForSeconds(updateRateTime);
            } else {
                co_await NextFrame();
            }
        } else if (!server->deviceID().empty() && !server->tryingToLogin) {
            server->LoginToServer(false);
            ++triesAmount;
            co_await WaitForSeconds(GetTryRate());
        } else {
            co_await NextFrame();
        }
    }
}

void DataSyncController::SyncDataWithServer() {
    if (uploadInFlight_) return;  // one upload at a time
    std::string text = StoredQueueText();
    LocalSaveDataPackage queue;
    LocalSaveDataPackage::FromJSON(text, queue);
    if (queue.events.empty()) {
        mustSendProgress = false;
        return;
    }
    // A batch that was sent and not answered goes again as it was, with its id; else a new one.
    std::optional<Snapshot> snapshot = Snapshot::Stored(queue.events.size());
    if (!snapshot) {
        snapshot = Snapshot{Snapshot::NewId(), std::min(queue.events.size(), kMaxBatchEvents)};
        if (!PlayerPrefs::SetString(snapshotKey, snapshot->ToJSON())) {
            // Without its id stored a repeat could not be told from a new batch: wait for a later try.
            Log::Error(kLog, "the upload's batch could not be stored; nothing sent");
            return;
        }
    }
    if (snapshot->events < queue.events.size()) {
        LocalSaveDataPackage batch;
        batch.events.assign(queue.events.begin(), queue.events.begin() + static_cast<long>(snapshot->events));
        text = batch.ToJSON();
    }
    if (logEnabled) Log::Debug(kLog, "Send to Server:" + ServerManager::MaskSecrets(text));
    SetSyncState(DataSyncState::SYNCHRONIZING);
    uploadInFlight_ = true;
    uploadedCount_ = snapshot->events;
    moreBehindBatch_ = snapshot->events < queue.events.size();
    wantedAtUpload_ = mustSendProgress;
    // The request is being served; events queued meanwhile ask for the next upload themselves.
    mustSendProgress = false;
    eventsDuringUpload_ = 0;
    if (server) server->SendOfflineData(text, snapshot->id);
}

void DataSyncController::OnGetDataFromServer(const std::string& serverData, bool isLogin, bool checkStatus) {
    JsonValue reply = JsonReader::Parse(serverData);
    std::string status = "success";
    if (checkStatus) {
        JsonValue value = reply.Get("status");
        // Only a text is a status: anything else is as unreadable as no status at all.
        status = value.IsString() ? value.AsString() : std::string();
        if (!value.IsMissing() && !value.IsString()) Log::Error(kLog, "the server's status is not a text; the reply is not used");
    }
    if (!reply.IsObject()) status.clear();
    bool uploadReply = !isLogin && uploadInFlight_;
    bool taken = false;
    {
        LedgerWrite write;
        if (status == "success") {
            if (logEnabled) Log::Debug(kLog, "SUCCESS - Get Data From Server");
            OnDataSyncSuccess(reply, isLogin);
            taken = write.Commit();
        } else if (!status.empty()) {
            if (logEnabled) Log::Debug(kLog, "FAIL - Get Data From Server");
            OnDataSyncFailed(reply, isLogin);
            taken = write.Commit();
        } else if (logEnabled) {
            Log::Debug(kLog, "DATA SYNC - No Status was found!");
        }
        if (!status.empty() && !taken) Log::Error(kLog, "the server's reply could not be stored; the queue is kept and sent again");
    }
    if (uploadReply) {
        if (taken) {
            // The batch is done: what is left was behind it or came during the upload.
            offline_data_is_dirty = !StoredQueue().events.empty();
            if (moreBehindBatch_ && wantedAtUpload_) mustSendProgress = true;
            uploadInFlight_ = false;
            uploadedCount_ = 0;
        } else {
            // Nothing of an unreadable reply (or of one that could not be stored) is taken; the
            // queue waits for the next upload.
            KeepUploadQueued();
            if (!status.empty()) mustSendProgress = mustSendProgress || wantedAtUpload_;
        }
    }
    // A login reply that arrives during an upload leaves the upload in flight.
    if (!uploadInFlight_ || !isLogin) {
        uploadInFlight_ = false;
        SetSyncState(DataSyncState::SYNCHRONIZED);
    }
}

void DataSyncController::KeepUploadQueued() {
    offline_data_is_dirty = true;
    uploadInFlight_ = false;
    uploadedCount_ = 0;
}

void DataSyncController::OnDataSyncSuccess(const JsonValue& reply, bool isLogin) {
    bool itemsReplaced = TakeItems(reply);
    if (isLogin) {
        // The server has not seen the queued events yet: its list gets their purchases back, and its
        // coins count only when nothing is queued.
        LocalSaveDataPackage queue = StoredQueue();
        if (queue.events.empty()) TakeCoins(reply);
        if (itemsReplaced)
            for (const auto& e : queue.events) ReapplyOnServerFigures(e, false, true);
        return;
    }
    bool coinsReplaced = TakeCoins(reply);
    FinishUpload(coinsReplaced, itemsReplaced);
}

void DataSyncController::OnDataSyncFailed(const JsonValue& reply, bool isLogin) {
    if (logEnabled) Log::Debug(kLog, "Error al sincronizar datos con el server...");
    if (isLogin) {
        if (logEnabled) Log::Debug(kLog, "DATA SYNC - Ha fallado al recibir datos del server en el Login...");
        return;
    }
    // A refusal is the server's decision: its coins and items stand and the uploaded events go.
    bool itemsReplaced = TakeItems(reply);
    bool coinsReplaced = TakeCoins(reply);
    FinishUpload(coinsReplaced, itemsReplaced);
}

void DataSyncController::FinishUpload(bool coinsReplaced, bool itemsReplaced) {
    if (!uploadInFlight_) return;
    LocalSaveDataPackage queue = StoredQueue();
    size_t drop = std::min(uploadedCount_, queue.events.size());
    LocalSaveDataPackage later;
    later.events.assign(queue.events.begin() + static_cast<long>(drop), queue.events.end());
    if (later.events.empty()) {
        InitializeOfflineEvents(true);
    } else {
        StoreQueue(later);
        PlayerPrefs::DeleteKey(snapshotKey);
    }
    // The reply's figures include the batch but not what is behind it.
    for (const auto& e : later.events) ReapplyOnServerFigures(e, coinsReplaced, itemsReplaced);
}

void DataSyncController::ReapplyOnServerFigures(const LocalSaveDataEvent& e, bool coinsReplaced, bool itemsReplaced) {
    if (coinsReplaced) applyCoins(coinDelta(e));
    if (!itemsReplaced || !ShopManager::instance) return;
    // A shop purchase owns its item; a store purchase may too (the starter pack's).
    int item = IAPManager::kNoItem;
    if (e.type == DataEventType::BUY_ITEM) item = BuyItemSaveEvent::FromJSON(e.properties).id;
    if (e.type == DataEventType::BUY_IAP) item = IAPManager::ItemOf(BuyIAPSaveEvent::FromJSON(e.properties).productId);
    if (item != IAPManager::kNoItem) ShopManager::instance->ReapplyPurchase(item);
}

bool DataSyncController::TakeItems(const JsonValue& reply) {
    JsonValue items = reply.Get("items");
    if (!items.IsArray()) {
        if (logEnabled) Log::Debug(kLog, "DATA SYNC - OnGetPlayerItemsFromServer - Items not available");
        return false;
    }
    std::vector<int> ids;
    for (const JsonValue& e : items.Elements()) {
        JsonValue item = e.Get("item");
        if (item.IsMissing() || item.IsNull() || item.AsString().empty()) continue;
        auto id = item.TryLong();
        if (!id || *id < INT_MIN || *id > INT_MAX) {
            // One unreadable id makes the whole list doubtful: nothing owned is taken away for it.
            Log::Error(kLog, "the server's item list holds an id that is not a whole number (\"" + item.AsString() +
                                 "\"); the owned items are kept");
            return false;
        }
        ids.push_back(static_cast<int>(*id));
    }
    if (!ShopManager::instance) return false;
    ShopManager::instance->OnGetServerData(ids);
    return true;
}

bool DataSyncController::TakeCoins(const JsonValue& reply) {
    JsonValue coins = reply.Get("coins");
    if (coins.IsMissing() || coins.IsNull() || coins.AsString().empty()) {
        if (logEnabled) Log::Debug(kLog, "VIRTUAL CURRENCY - Get coins error!");
        return false;
    }
    auto figure = coins.TryLong();
    if (!figure || !VirtualCurrency::InRange(*figure)) {
        Log::Error(kLog, "the server's coin figure \"" + coins.AsString() +
                             "\" is not a whole number the wallet can hold; the balance is kept");
        return false;
    }
    if (!VirtualCurrency::instance) return false;
    VirtualCurrency::instance->OnGetCurrencyFromServer(static_cast<int>(*figure));
    return true;
}

void DataSyncController::OnDataSyncWithServerError(const std::string& error) {
    if (logEnabled) Log::Debug(kLog, "Error de conexion al sincronizar datos con el server...error msg=" + error);
    // The queue stays as it was; the next upload sends it again.
    mustSendProgress = mustSendProgress || wantedAtUpload_;
    offline_data_is_dirty = eventsDuringUpload_ > 0;
    uploadInFlight_ = false;
    uploadedCount_ = 0;
    SetSyncState(DataSyncState::SYNCHRONIZED);
}

void DataSyncController::TestTakeCoinEvent() {
    if (!DeveloperMode::enabled) return;
    if (!AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(5).ToJSON()), false))
        Log::Debug(kLog, "the test coin event was not stored");
}

void DataSyncController::TestSpendCoinEvent() {
    if (!DeveloperMode::enabled) return;
    if (!AddNewEvent(LocalSaveDataEvent(DataEventType::SPEND_COINS, SpendCoinSaveEvent(5).ToJSON()), false))
        Log::Debug(kLog, "the test spend event was not stored");
}

void DataSyncController::TestOfflineEvents() {
    TestTakeCoinEvent();
    TestSpendCoinEvent();
}

void DataSyncController::SendTestProgress() {
    if (!DeveloperMode::enabled) return;
    if (!AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(500).ToJSON()), false)) return;
    SyncDataWithServer();
}
