#include "meta/FanArtsManager.h"

#include "platform/core/Log.h"
#include "platform/json/JsonReader.h"
#include "progress/RequestPath.h"

namespace {
constexpr const char* kLog = "FanArtsManager";
}  // namespace

void FanArtsManager::Awake() { instance = this; }

void FanArtsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FanArtsManager::OnGetFanArts(const std::string& reply) {
    imagesNames.clear();
    JsonValue json = JsonReader::Parse(reply);
    int refused = 0;
    for (const JsonValue& name : json.Get("fanarts").Elements()) {
        if (name.IsString() && RequestPath::IsFanArtName(name.AsString())) imagesNames.push_back(name.AsString());
        else ++refused;
    }
    if (refused > 0) Log::Debug(kLog, std::to_string(refused) + " fan-art names that are not plain file names were left out");
    Log::Debug(kLog, std::to_string(imagesNames.size()) + " fan-art names received");
}

void FanArtsManager::OnFailedGetFanArts() { Log::Debug(kLog, "fan-art list could not be loaded"); }
