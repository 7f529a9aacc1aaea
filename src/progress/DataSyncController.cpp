#include "progress/DataSyncController.h"

#include "foundation/DeveloperMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/Reachability.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonValue.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/BonusCompletedSaveEvent.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/DailyRewardSaveEvent.h"
#include "progress/GameOverSaveEvent.h"
#include "progress/ServerManager.h"
#include "progress/ShopManager.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/TakeCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "meta/AchievementsManager.h"
#include "services/AnalyticsController.h"
#include "services/NotificationsManager.h"

namespace {
constexpr const char* kLog = "DataSyncController";

// The wallet effect of an event: coins added (negative: taken).
int coinDelta(const LocalSaveDataEvent& e) {
    switch (e.type) {
        case DataEventType::TAKE_COIN: return TakeCoinSaveEvent::FromJSON(e.properties).amount;
        case DataEventType::SPEND_COINS: return -SpendCoinSaveEvent::FromJSON(e.properties).amount;
        case DataEventType::BUY_ITEM: return -BuyItemSaveEvent::FromJSON(e.properties).price;
        case DataEventType::BUY_IAP: return BuyIAPSaveEvent::FromJSON(e.properties).coins;
        case DataEventType::COMPLETE_ESCAPE: return CompleteEscapeSaveEvent::FromJSON(e.properties).reward;
        case DataEventType::BONUS_COMPLETED: return BonusCompletedSaveEvent::FromJSON(e.properties).amount;
        case DataEventType::GAME_OVER: return GameOverSaveEvent::FromJSON(e.properties).coins;
        case DataEventType::DAILY_REWARD: return DailyRewardSaveEvent::FromJSON(e.properties).coins;
        default: return 0;
    }
}

void applyCoins(int delta) {
    if (!VirtualCurrency::instance || delta == 0) return;
    if (delta > 0) VirtualCurrency::instance->OnGetCurrency(delta);
    else VirtualCurrency::instance->OnSpendCurrency(-delta);
}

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
    PlayerPrefs::SetString(offline_events, text);
    return true;
}

bool DataSyncController::AddNewEvent(const LocalSaveDataEvent& addEvent, bool mustSend) {
    if (!PlayerPrefs::HasKey(offline_events)) PlayerPrefs::SetString(offline_events, LocalSaveDataPackage::kEmptyQueue);
    std::string text = PlayerPrefs::GetString(offline_events);
    if (cachedQueueText_.empty() || text != cachedQueueText_) {
        // Someone else wrote the queue (or this is the first event): read it once into our own form.
        LocalSaveDataPackage queue;
        if (!LocalSaveDataPackage::FromJSON(text, queue)) {
            // Never write over a queue we cannot read: keep it aside for a maintainer and start anew.
            std::string aside = std::string(offline_events) + "_unreadable";
            for (int n = 2; PlayerPrefs::HasKey(aside); ++n)
                aside = std::string(offline_events) + "_unreadable" + std::to_string(n);
            PlayerPrefs::SetString(aside, text);
            Log::Error(kLog, "the stored save queue was unreadable; kept under \"" + aside + "\" and started again");
            queue.events.clear();
        }
        text = queue.ToJSON();
    }
    if (!LocalSaveDataPackage::AppendToJSON(text, addEvent) || text.empty()) {
        Log::Error(kLog, "El json está vacio...no se ha guardado...");
        return false;
    }
    PlayerPrefs::SetString(offline_events, text);
    cachedQueueText_ = std::move(text);
    offline_data_is_dirty = true;
    if (uploadInFlight_) ++eventsDuringUpload_;
    if (logEnabled)
        Log::Debug(kLog, std::string("New event of type ") + DataEventTypeName(addEvent.type) +
                             " added to Offline Events. Events updated");
    ProcessLocalEvent(addEvent);
    mustSendProgress = mustSend;
    return true;
}

void DataSyncController::ProcessLocalEvent(const LocalSaveDataEvent& e) {
    if (logEnabled) Log::Debug(kLog, "Event properties = " + ServerManager::MaskSecrets(e.Describe()));
    applyCoins(coinDelta(e));
    if (e.type != DataEventType::BUY_ITEM) return;
    int id = BuyItemSaveEvent::FromJSON(e.properties).id;
    if (AchievementsManager::instance) {
        if (id == 100) AchievementsManager::instance->OnCompleteAchievementAll(AchievementType::BUNKER, AchievementTarget::DISCOVER);
        if (id >= 101 && id <= 106)
            AchievementsManager::instance->OnCompleteAchievementAll(chapterGroup(id), AchievementTarget::COMPLETE);
    }
    if (id == 100 && NotificationsManager::instance) NotificationsManager::instance->CancelNotification("notification_bunker");
    if (ShopManager::instance)
        if (const ShopItemData* record = ShopManager::instance->GetShopItemDataByID(id))
            AnalyticsController::OnBuyShopItem(*record);
}

void DataSyncController::ProcessLocalEvents() {
    for (const auto& e : StoredQueue().events) ProcessLocalEvent(e);
}

void DataSyncController::InitializeOfflineEvents(bool clear) {
    if (clear) PlayerPrefs::DeleteKey(offline_events);
    PlayerPrefs::SetString(offline_events, LocalSaveDataPackage::kEmptyQueue);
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
    if (logEnabled) Log::Debug(kLog, "Send to Server:" + ServerManager::MaskSecrets(text));
    SetSyncState(DataSyncState::SYNCHRONIZING);
    uploadInFlight_ = true;
    uploadedCount_ = queue.events.size();
    wantedAtUpload_ = mustSendProgress;
    // The request is being served; events queued meanwhile ask for the next upload themselves.
    mustSendProgress = false;
    eventsDuringUpload_ = 0;
    if (server) server->SendOfflineData(text);
}

void DataSyncController::OnGetDataFromServer(const std::string& serverData, bool isLogin, bool checkStatus) {
    JsonValue reply = JsonReader::Parse(serverData);
    std::string status = checkStatus ? reply.GetString("status") : std::string("success");
    if (!reply.IsObject()) status.clear();
    if (status == "success") {
        if (logEnabled) Log::Debug(kLog, "SUCCESS - Get Data From Server");
        OnDataSyncSuccess(reply, isLogin);
    } else if (!status.empty()) {
        if (logEnabled) Log::Debug(kLog, "FAIL - Get Data From Server");
        OnDataSyncFailed(reply, isLogin);
    } else {
        if (logEnabled) Log::Debug(kLog, "DATA SYNC - No Status was found!");
        // Nothing of an unreadable reply is taken; the queue waits for the next upload.
        if (!isLogin && uploadInFlight_) {
            uploadInFlight_ = false;
            offline_data_is_dirty = true;
        }
    }
    // A login reply that arrives during an upload leaves the upload in flight.
    if (!uploadInFlight_ || !isLogin) {
        uploadInFlight_ = false;
        SetSyncState(DataSyncState::SYNCHRONIZED);
    }
}

void DataSyncController::OnDataSyncSuccess(const JsonValue& reply, bool isLogin) {
    TakeItems(reply);
    if (isLogin) {
        if (StoredQueue().events.empty()) TakeCoins(reply);
        return;
    }
    TakeCoins(reply);
    FinishUpload();
}

void DataSyncController::OnDataSyncFailed(const JsonValue& reply, bool isLogin) {
    if (logEnabled) Log::Debug(kLog, "Error al sincronizar datos con el server...");
    if (isLogin) {
        if (logEnabled) Log::Debug(kLog, "DATA SYNC - Ha fallado al recibir datos del server en el Login...");
        return;
    }
    // A refusal is the server's decision: its coins and items stand and the uploaded events go.
    TakeItems(reply);
    TakeCoins(reply);
    FinishUpload();
}

void DataSyncController::FinishUpload() {
    if (!uploadInFlight_) return;
    LocalSaveDataPackage queue = StoredQueue();
    size_t drop = std::min(uploadedCount_, queue.events.size());
    LocalSaveDataPackage later;
    later.events.assign(queue.events.begin() + static_cast<long>(drop), queue.events.end());
    if (later.events.empty()) InitializeOfflineEvents(true);
    else StoreQueue(later);
    for (const auto& e : later.events) ReapplyOnServerFigures(e);
    offline_data_is_dirty = !later.events.empty();
    uploadInFlight_ = false;
    uploadedCount_ = 0;
}

void DataSyncController::ReapplyOnServerFigures(const LocalSaveDataEvent& e) {
    applyCoins(coinDelta(e));
    if (e.type == DataEventType::BUY_ITEM && ShopManager::instance)
        ShopManager::instance->ReapplyPurchase(BuyItemSaveEvent::FromJSON(e.properties).id);
}

void DataSyncController::TakeItems(const JsonValue& reply) {
    JsonValue items = reply.Get("items");
    if (!items.IsArray()) {
        if (logEnabled) Log::Debug(kLog, "DATA SYNC - OnGetPlayerItemsFromServer - Items not available");
        return;
    }
    std::vector<int> ids;
    for (const JsonValue& e : items.Elements()) {
        JsonValue item = e.Get("item");
        if (item.IsMissing() || item.IsNull() || item.AsString().empty()) continue;
        ids.push_back(item.AsInt());
    }
    if (ShopManager::instance) ShopManager::instance->OnGetServerData(ids);
}

void DataSyncController::TakeCoins(const JsonValue& reply) {
    JsonValue coins = reply.Get("coins");
    if (coins.IsMissing() || coins.IsNull() || coins.AsString().empty() || !coins.TryLong()) {
        if (logEnabled) Log::Debug(kLog, "VIRTUAL CURRENCY - Get coins error!");
        return;
    }
    if (VirtualCurrency::instance) VirtualCurrency::instance->OnGetCurrencyFromServer(coins.AsInt());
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
    AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(5).ToJSON()), false);
}

void DataSyncController::TestSpendCoinEvent() {
    if (!DeveloperMode::enabled) return;
    AddNewEvent(LocalSaveDataEvent(DataEventType::SPEND_COINS, SpendCoinSaveEvent(5).ToJSON()), false);
}

void DataSyncController::TestOfflineEvents() {
    TestTakeCoinEvent();
    TestSpendCoinEvent();
}

void DataSyncController::SendTestProgress() {
    if (!DeveloperMode::enabled) return;
    AddNewEvent(LocalSaveDataEvent(DataEventType::TAKE_COIN, TakeCoinSaveEvent(500).ToJSON()), false);
    SyncDataWithServer();
}
