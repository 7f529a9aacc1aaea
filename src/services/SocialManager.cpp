/*
 * Runs the sign-in with the game-services provider as a set of states shared with the game server
 * and the start menu. A login click needs a server session first; it then authenticates, copies
 * the account's fields and asks the server for a link. A click while authenticated goes the other
 * way: sign out, wait, ask for the unlink. The outcomes arrive through the On methods, which
 * settle _providerState and tell the menu. Until then its busy values make OnClickLogin ignore
 * further clicks.
 */
#include "services/SocialManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/GameServicesClient.h"
#include "platform/services/ServicePorts.h"
#include "progress/ServerManager.h"
#include "screens/StartMenuManager.h"

namespace {
constexpr const char* kLog = "SocialManager";
using State = SocialManager::ProviderState;
}  // namespace

GameServicesClient* SocialManager::Client() { return ServicePorts::Current().gameServices; }

const char* SocialManager::StateName(ProviderState s) {
    switch (s) {
    case State::NONE: return "NONE";
    case State::INITIALIZE: return "INITIALIZE";
    case State::NOTCONNECTED: return "NOTCONNECTED";
    case State::CONNECTED: return "CONNECTED";
    case State::CONNECTING: return "CONNECTING";
    case State::DISCONNECTING: return "DISCONNECTING";
    case State::LINKING: return "LINKING";
    case State::UNLINKING: return "UNLINKING";
    case State::LINKED: return "LINKED";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new state lacks a name.
    return "?";
}

void SocialManager::SetProviderState(ProviderState s) {
    _providerState = s;
    Log::Debug(kLog, std::string("SOCIAL - state ") + StateName(s));
}

bool SocialManager::IsBusy() const {
    return _providerState == State::CONNECTING || _providerState == State::DISCONNECTING ||
           _providerState == State::LINKING || _providerState == State::UNLINKING;
}

void SocialManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
    GameServicesClient* client = Client();
    if (!client) {
        Log::Debug(kLog, "SOCIAL - no game-services client this run");
        return;
    }
    GameServicesClient::Configuration configuration;
    // The token and the server code are requested here because TakeAccount reads both after the
    // sign-in.
    configuration.requestIdToken = true;
    configuration.requestServerAuthCode = true;
    configuration.forceRefreshToken = false;
    client->Initialize(configuration);
    client->SetDebugLogging(true);
    client->Activate();
    Log::Debug(kLog, client->IsAuthenticated() ? "SOCIAL - User IS authenticated with PROVIDER"
                                               : "SOCIAL - User IS NOT authenticated with PROVIDER");
}

// Without a client each field becomes empty, so nothing of an earlier account remains.
void SocialManager::TakeAccount() {
    GameServicesClient* client = Client();
    providerId = client ? client->UserId() : std::string();
    providerUserName = client ? client->UserName() : std::string();
    serverAuthCode = client ? client->ServerAuthCode() : std::string();
    idToken = client ? client->IdToken() : std::string();
    avatarUrl = client ? client->AvatarUrl() : std::string();
}

void SocialManager::ForgetAccount() {
    providerId.clear();
    providerUserName.clear();
    serverAuthCode.clear();
    idToken.clear();
    avatarUrl.clear();
}

void SocialManager::OnClickLogin() {
    if (IsBusy()) return;
    ServerManager* server = ServerManager::instance;
    // The link needs a server session, so this click only starts the server login and ends. The
    // state is untouched, so a later click is not blocked by it.
    if (!server || !server->loggedIn) {
        Log::Debug(kLog, "SOCIAL - Asegurar que primero se loguea en el server...");
        if (server) server->LoginToServer(true);
        return;
    }
    GameServicesClient* client = Client();
    if (!client) {
        Log::Debug(kLog, "SOCIAL - no game-services client; no sign-in");
        return;
    }
    if (client->IsAuthenticated()) {
        Disconnect();
        return;
    }
    // Set before Authenticate, so a click made while the answer is pending finds IsBusy true. If
    // the callback ran at once, its own state would still come last.
    SetProviderState(State::CONNECTING);
    Ref<SocialManager> self = this;
    client->Authenticate([self](bool success) {
        if (!self) return;
        if (success) {
            self->SetProviderState(State::LINKING);
            // The fields must be filled before LinkAccountToServer, since they are sent with the
            // link. LINKING counts as busy, so clicks stay ignored until the outcome.
            self->TakeAccount();
            Log::Debug(kLog, "SOCIAL - Login to provider success");
            // With no server manager no reply could come and the state would stay at LINKING, so
            // the failure path runs at once.
            if (ServerManager* s = ServerManager::instance) s->LinkAccountToServer();
            else self->OnLinkFailed();
        } else {
            self->SetProviderState(State::NOTCONNECTED);
            Log::Error(kLog, "SOCIAL - Login to provider failed");
            self->ForgetAccount();
        }
    });
}

void SocialManager::OnLinkFailed() {
    Log::Debug(kLog, "SOCIAL - the link got no answer from the server; signing out");
    // Were the client left authenticated, the next click would take the Disconnect branch instead
    // of trying the link again.
    if (GameServicesClient* client = Client()) client->SignOut();
    ForgetAccount();
    SetProviderState(State::NOTCONNECTED);
    if (StartMenuManager* menu = StartMenuManager::instance) menu->OnDisconnectedFromProvider();
}

void SocialManager::OnAccountAlreadyLinked() {
    Log::Debug(kLog, "SOCIAL - the account is linked");
    GameServicesClient* client = Client();
    if (!client) return;
    // The server's record can be linked while the client is not signed in. A signed-in client only
    // has its fields read again; otherwise it authenticates first, and a failure ends in the
    // not-linked path.
    if (client->IsAuthenticated()) {
        TakeAccount();
        OnAuthenticatedWithProvider();
        Log::Debug(kLog, "SOCIAL - authenticated as " + providerId + " " + providerUserName);
        return;
    }
    Ref<SocialManager> self = this;
    client->Authenticate([self](bool success) {
        if (!self) return;
        if (success) {
            self->TakeAccount();
            self->OnAuthenticatedWithProvider();
            Log::Debug(kLog, "SOCIAL - authenticated as " + self->providerId + " " + self->providerUserName);
        } else {
            self->ForgetAccount();
            Log::Error(kLog, "SOCIAL - re-authentication with the provider failed");
            self->OnAccountNotLinked();
        }
    });
}

void SocialManager::OnAccountNotLinked() {
    Log::Debug(kLog, "SOCIAL - the account is not linked");
    SetProviderState(State::NOTCONNECTED);
    if (StartMenuManager* menu = StartMenuManager::instance) menu->OnDisconnectedFromProvider();
}

void SocialManager::OnAuthenticatedWithProvider() {
    SetProviderState(State::CONNECTED);
    if (StartMenuManager* menu = StartMenuManager::instance) menu->OnConnectedToProvider();
}

void SocialManager::OnUnlinkSuccess() {
    ForgetAccount();
    Log::Debug(kLog, "DATA SYNC - UNLINK success");
    OnAccountNotLinked();
}

void SocialManager::OnUnlinkFailed() {
    Log::Debug(kLog, "DATA SYNC - UNLINK failed");
    // The record is still linked, so the linked path is taken again: it signs the client back in
    // if DisconnectRoutine had signed it out, and success ends in CONNECTED.
    OnAccountAlreadyLinked();
}

void SocialManager::Disconnect() { StartCoroutine("DisconnectRoutine", DisconnectRoutine()); }

Routine SocialManager::DisconnectRoutine() {
    SetProviderState(State::DISCONNECTING);
    if (GameServicesClient* client = Client()) client->SignOut();
    while (Client() && Client()->IsAuthenticated()) co_await NextFrame();
    // The unlink waits for the sign-out to take effect, which may take several frames. The client
    // is looked up on each of them, so the wait also ends if it goes away.
    SetProviderState(State::UNLINKING);
    // Without a server no answer would end the UNLINKING state, so it is treated as a failed
    // unlink right away.
    if (ServerManager* server = ServerManager::instance) server->UnlinkFromProvider();
    else OnUnlinkFailed();
}

void SocialManager::ShowLeaderboards() {
    if (GameServicesClient* client = Client()) client->ShowLeaderboards();
}
