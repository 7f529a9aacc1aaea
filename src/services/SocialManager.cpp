#include "services/SocialManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/ServerManager.h"

namespace {
constexpr const char* kLog = "SocialManager";
}  // namespace

void SocialManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void SocialManager::OnAccountAlreadyLinked() { Log::Debug(kLog, "SOCIAL - the account is linked"); }

void SocialManager::OnAccountNotLinked() { Log::Debug(kLog, "SOCIAL - the account is not linked"); }

void SocialManager::OnClickLogin() {
    if (ServerManager::instance && !ServerManager::instance->loggedIn) {
        Log::Debug(kLog, "SOCIAL - Asegurar que primero se loguea en el server...");
        ServerManager::instance->LoginToServer(true);
        return;
    }
    Log::Debug(kLog, "SOCIAL - sign-in asked; no game-services client yet");
}

void SocialManager::OnUnlinkSuccess() {
    providerId.clear();
    providerUserName.clear();
    Log::Debug(kLog, "DATA SYNC - UNLINK success");
    OnAccountNotLinked();
}

void SocialManager::OnUnlinkFailed() {
    Log::Debug(kLog, "DATA SYNC - UNLINK failed");
    OnAccountAlreadyLinked();
}
