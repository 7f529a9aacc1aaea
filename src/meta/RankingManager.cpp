#include "meta/RankingManager.h"

#include "foundation/VariablesGlobales.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "progress/CountryFlag.h"

namespace {
constexpr const char* kLog = "RankingManager";
}  // namespace

void RankingManager::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void RankingManager::OnGetRankingsFromServer(const std::string& reply) {
    Log::Debug(kLog, "rankings received (" + std::to_string(reply.size()) + " bytes)");
}

void RankingManager::OnFailedGetRankingsFromServer() { Log::Debug(kLog, "rankings could not be loaded"); }

void RankingManager::OnNewFlagAdded(const CountryFlag& flag) {
    Log::Debug(kLog, "flag " + flag.code + (flag.flag_tex ? " added" : " added without a picture"));
}

void RankingManager::OnScoreSent() {
    VariablesGlobales::recordSent = true;
    Log::Debug(kLog, "score sent");
}

void RankingManager::OnScoreNotSentError() { Log::Debug(kLog, "score not sent"); }

void RankingManager::OnFinishRecordMode() {
    if (!VariablesGlobales::recordMode) return;
    StopCoroutine("RecordModeTimer");
    Log::Debug(kLog, "record mode finished");
}

void RankingManager::OnForceStopRecordMode() {
    if (!VariablesGlobales::recordMode) return;
    StopCoroutine("RecordModeTimer");
    Log::Debug(kLog, "record mode stopped");
}

void RankingManager::ShowWindow() { Log::Debug("RankingManager", "rankings window asked to open (not built yet)"); }
