#pragma once
#include <functional>
#include <memory>
#include <string>

#include "meta/AchievementsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StaticState.h"
#include "platform/device/DeviceInfo.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/ProtectedStorage.h"
#include "platform/web/HostSettings.h"
#include "platform/runtime/Runtime.h"
#include "platform/web/WebSystem.h"
#include "progress/DataSyncController.h"
#include "progress/ServerManager.h"
#include "progress/ShopCatalogue.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "services/AdsManager.h"

// One run of the game over a file store in `folder`: the configuration scene's ledger managers and
// a web system, with the game server at `serverUrl` (empty: offline). Ending it is a kill, not an
// orderly quit: what was stored is all the next run finds.
class GameRun {
public:
    GameRun(const std::string& folder, const std::string& serverUrl, const ShopCatalogue* catalogue = nullptr) {
        StaticState::ResetAll();
        Log::Reset();
        if (catalogue) ShopCatalogue::SetCurrent(*catalogue);
        PlayerPrefs::Open(folder + "/prefs.db");
        ProtectedStorage::Open(folder + "/credential");
        DeviceInfo::UseFile(folder + "/device_id");
        HostSettings s;
        s.serverUrl = serverUrl;
        HostSettings::Set(s);
        runtime_ = std::make_unique<Runtime>();
        web_ = runtime_->web();
        GameObject* m = runtime_->engine().scenes().GetActiveScene()->CreateGameObject("Managers");
        m->AddComponent<AdsManager>();
        m->AddComponent<AchievementsManager>();
        m->AddComponent<VirtualCurrency>();
        m->AddComponent<ShopManager>();
        client = m->AddComponent<ServerManager>();
        sync = m->AddComponent<DataSyncController>();
        // After a login attempt the routine waits a second, not the default three minutes.
        sync->tries = {ServerLoginTry{1000, 1}};
        sync->updateRateTime = 0.0f;
    }
    ~GameRun() = default;
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Frames wait on the sockets between them, so replies are met without a clock.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            web_->WaitForActivity(20);
            runtime_->engine().Frame(1.0f / 60.0f);
        }
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    bool Quiet() const { return !sync->IsUploading() && web_->inFlight() == 0 && !client->tryingToLogin; }
    bool Drained() const { return Quiet() && DataSyncController::StoredQueue().events.empty(); }

    // An upload starts and its reply arrives; the routine that reads it waits for the next frame.
    void UploadAndLeaveTheReplyUnread() {
        sync->ForceToSendProgress();
        sync->SyncDataWithServer();
        for (int i = 0; i < 500 && web_->inFlight() > 0; ++i) {
            web_->WaitForActivity(20);
            web_->OnFrameBegin(0.0f);
        }
    }

    ServerManager* client = nullptr;
    DataSyncController* sync = nullptr;

private:
    std::unique_ptr<Runtime> runtime_;
    WebSystem* web_ = nullptr;
};
