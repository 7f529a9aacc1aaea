#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/VariablesGlobales.h"
#include "meta/AchievementsManager.h"
#include "meta/RankingManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/ProtectedStorage.h"
#include "platform/web/HostSettings.h"
#include "platform/web/WebSystem.h"
#include "progress/DataSyncController.h"
#include "progress/ServerManager.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "services/AdsManager.h"
#include "services/SocialManager.h"
#include "support/LocalHttpServer.h"
#include "support/TestWorld.h"

// A test world whose game server (and country-lookup service) is a scripted local HTTP server, with
// the persistent managers of the configuration scene that the server client talks to.
class ServerWorld : public TestWorld {
protected:
    using Reply = LocalHttpServer::Reply;
    using Form = std::vector<std::pair<std::string, std::string>>;
    static constexpr const char* kHash = "c0ffee-5ecret-hash-77";
    static constexpr const char* kRegister = "/api/v3/register//";

    // The run state is not part of StaticState's reset; the tests here set difficulty and record mode.
    ServerWorld() {
        VariablesGlobales::ResetToDefaults();
        HostSettings s;
        s.serverUrl = server.Url("");
        HostSettings::Set(s);
    }
    ~ServerWorld() override {
        VariablesGlobales::ResetToDefaults();
    }

    // The managers in the configuration scene's order. Without the synchroniser nothing logs in on
    // its own: the test drives the client.
    void MakeManagers(bool withSynchroniser) {
        GameObject* m = Make("Managers");
        ads = m->AddComponent<AdsManager>();
        achievements = m->AddComponent<AchievementsManager>();
        social = m->AddComponent<SocialManager>();
        rankings = m->AddComponent<RankingManager>();
        wallet = m->AddComponent<VirtualCurrency>();
        shop = m->AddComponent<ShopManager>();
        client = m->AddComponent<ServerManager>();
        client->logEnabled = true;
        if (withSynchroniser) {
            sync = m->AddComponent<DataSyncController>();
            sync->logEnabled = true;
            // After a login attempt the loop waits a second, not the default three minutes.
            sync->tries = {ServerLoginTry{100, 1}};
        }
        Step();
    }

    void UseGeoService(const std::string& base) {
        HostSettings s = HostSettings::Current();
        s.geoUrl = base;
        HostSettings::Set(s);
    }
    void UseServerAt(const std::string& base) {
        HostSettings s = HostSettings::Current();
        s.serverUrl = base;
        HostSettings::Set(s);
    }
    void UseTotalTimeout(float seconds) {
        HostSettings s = HostSettings::Current();
        s.totalTimeout = seconds;
        HostSettings::Set(s);
    }

    // Frames wait on the sockets between them, so replies are met without a clock.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            web.WaitForActivity(20);
            Step();
        }
    }
    // Runs until the web system has nothing in flight and no login is under way.
    void Settle() {
        RunUntil([&] { return web.inFlight() == 0 && !(client && client->tryingToLogin); });
        Step(2);
    }
    void LoginWith(const std::string& replyBody) {
        server.Answer(kRegister, Json(replyBody));
        client->LoginToServer(false);
        Settle();
    }

    // A fresh install for the next case of a table: no stored identity, logged out, no sign-in prompt armed.
    void ResetInstall() {
        PlayerPrefs::DeleteAll();
        ProtectedStorage::Clear();
        client->loggedIn = false;
        if (social) social->CancelInvoke();
    }

    std::vector<LocalHttpServer::Request> RequestsTo(const std::string& path) const {
        std::vector<LocalHttpServer::Request> out;
        for (auto& r : server.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }
    size_t CountTo(const std::string& path) const { return RequestsTo(path).size(); }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (auto& r : server.requests()) out.push_back(r.path);
        return out;
    }
    size_t LinesContaining(const std::string& fragment) const {
        size_t n = 0;
        for (auto& l : logLines()) n += l.find(fragment) != std::string::npos;
        return n;
    }

    static Reply Json(std::string body, int status = 200) {
        Reply r;
        r.status = status;
        r.body = std::move(body);
        r.contentType = "application/json";
        return r;
    }
    static Reply Delayed(std::string body, int ms) {
        Reply r = Json(std::move(body));
        r.delayMs = ms;
        return r;
    }

    // Declared before the web system so that it outlives it (the system's end closes curl's pooled
    // connections, which the server would otherwise wait on when it stops).
    LocalHttpServer server;
    WebSystem& web = *runtime().web();

    AdsManager* ads = nullptr;
    AchievementsManager* achievements = nullptr;
    SocialManager* social = nullptr;
    RankingManager* rankings = nullptr;
    VirtualCurrency* wallet = nullptr;
    ShopManager* shop = nullptr;
    ServerManager* client = nullptr;
    DataSyncController* sync = nullptr;
};
