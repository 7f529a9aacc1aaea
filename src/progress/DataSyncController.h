#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "progress/DataSyncState.h"
#include "progress/LocalSaveDataEvent.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/ServerLoginTry.h"

class JsonValue;
class ServerManager;

// Owns the save-event queue: every change of coins or progress is appended to the queue stored under
// "offline_events" and applied at once. A routine that runs for the whole process logs in and uploads
// the queue when an upload is due; the server's reply is authoritative for coins and owned items.
//
// Nothing earned is lost on the way: an event offered during an upload is stored and applied and waits
// for the next upload; the reply removes only the events that were uploaded, and the later ones are
// applied again on top of the figures the reply replaced. An event's queue entry, coins and owned
// items are one ledger write (LedgerWrite), and so is the handling of a reply.
//
// An upload carries at most kMaxBatchEvents of the oldest events, and an id of that batch (stored
// under "offline_events_snapshot" until the reply is handled), so a batch sent again after a lost
// reply, a time-out or a restart carries the same id and a server can tell the repeat.
// Persistent manager of the configuration scene.
class DataSyncController : public Behaviour {
public:
    static inline InstanceSlot<DataSyncController> instance;
    static constexpr const char* offline_events = "offline_events";
    // The batch in flight or unanswered: {"id":"<hex>","events":n}, the first n events of the queue.
    static constexpr const char* snapshotKey = "offline_events_snapshot";
    static constexpr size_t kMaxBatchEvents = 500;
    static constexpr float kDefaultTryRate = 180.0f;  // seconds between logins past the retry table
    // Shown once on the message line when this run cannot save (a full disk, a read-only data
    // folder, a preferences file that cannot be opened).
    static constexpr const char* cannotSaveTerm = "cannot_save_message";
    static constexpr float kCannotSaveSeconds = 8.0f;

    ServerManager* server = nullptr;
    bool offline_data_is_dirty = false;
    float updateRateTime = 5.0f;             // seconds after starting an upload
    float refreshConnectionRateTime = 3.0f;  // seconds between passes while the network is unreachable
    bool logEnabled = false;
    bool connectionAvailable = false;
    bool mustSendProgress = false;
    int triesAmount = 0;  // login attempts in this process
    std::vector<ServerLoginTry> tries;

    DataSyncState syncState() const { return _syncState; }
    void SetSyncState(DataSyncState s);

    // Records and applies one event, in one ledger write. Returns whether it was stored; on false
    // nothing of it was applied (callers that grant something -- a store purchase, a reward key, an
    // in-level purchase -- deliver only on true).
    [[nodiscard]] bool AddNewEvent(const LocalSaveDataEvent& addEvent, bool mustSendProgress);
    void ForceToSendProgress() { mustSendProgress = true; }
    bool IsOfflineDataDirty() const;
    void SyncDataWithServer();
    void OnGetDataFromServer(const std::string& serverData, bool isLogin, bool checkStatus);
    void OnDataSyncWithServerError(const std::string& error);
    float GetTryRate() const;
    void InitializeOfflineEvents(bool clear);
    // Applies every stored event again, in order.
    void ProcessLocalEvents();
    // The local effect of one event: coins, and for purchases achievements and analytics. False when
    // the coins could not be stored.
    bool ProcessLocalEvent(const LocalSaveDataEvent& e);
    // An upload is waiting for its reply.
    bool IsUploading() const { return uploadInFlight_; }
    // After a ledger write that failed: the next append reads the stored queue again.
    void ForgetCachedQueue() { cachedQueueText_.clear(); }

    // Developer operations (developer mode only).
    void TestTakeCoinEvent();
    void TestSpendCoinEvent();
    void TestOfflineEvents();
    void SendTestProgress();

    // The stored queue ("{}" when missing).
    static std::string StoredQueueText();
    static LocalSaveDataPackage StoredQueue();

    void Awake() override;
    void Start() override;

private:
    Routine SyncData();
    // While saving fails: waits for a level whose day panel has gone and a free message line, says
    // so once, and ends.
    Routine TellWhenSavingFails();
    bool NetworkReachable() const;
    void OnDataSyncSuccess(const JsonValue& reply, bool isLogin);
    void OnDataSyncFailed(const JsonValue& reply, bool isLogin);
    // Each returns whether the reply's figure replaced the local one.
    bool TakeItems(const JsonValue& reply);
    bool TakeCoins(const JsonValue& reply);
    // After an upload's reply: drops the uploaded events and applies the later ones again on the
    // figures that the reply replaced.
    void FinishUpload(bool coinsReplaced, bool itemsReplaced);
    void ReapplyOnServerFigures(const LocalSaveDataEvent& e, bool coinsReplaced, bool itemsReplaced);
    // The upload in flight is over without its events being taken: they stay queued for the next one.
    void KeepUploadQueued();
    bool StoreQueue(const LocalSaveDataPackage& queue);

    // The last queue text this controller stored, in its own form, so that appending needs no parse.
    std::string cachedQueueText_;
    DataSyncState _syncState = DataSyncState::SYNCHRONIZING;
    bool uploadInFlight_ = false;
    size_t uploadedCount_ = 0;     // events of the queue that the upload in flight carries
    bool wantedAtUpload_ = false;  // mustSendProgress when the upload began
    bool moreBehindBatch_ = false;  // the queue held more than the batch when the upload began
    int eventsDuringUpload_ = 0;
};
