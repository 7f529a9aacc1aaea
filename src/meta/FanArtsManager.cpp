/*
 * Asks the server for the picture names at the start and deals them out to the frames. The reply
 * is filtered into imagesNames, and each name is removed as it is drawn, so what remains there is
 * the unused rest.
 */
#include "meta/FanArtsManager.h"

#include "meta/FanArtBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/json/JsonReader.h"
#include "progress/RequestPath.h"
#include "progress/ServerManager.h"

namespace {
constexpr const char* kLog = "FanArtsManager";
}  // namespace

void FanArtsManager::Awake() { instance = this; }

void FanArtsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FanArtsManager::Start() { LoadNewImages(); }

void FanArtsManager::LoadNewImages() {
    if (ServerManager* server = ServerManager::instance) server->GetFanArts();
}

void FanArtsManager::OnGetFanArts(const std::string& reply) {
    // Names left from an earlier reply are dropped, so each reply is dealt from its own list.
    imagesNames.clear();
    JsonValue json = JsonReader::Parse(reply);
    int refused = 0;
    for (const JsonValue& name : json.Get("fanarts").Elements()) {
        if (name.IsString() && RequestPath::IsFanArtName(name.AsString())) imagesNames.push_back(name.AsString());
        else ++refused;
    }
    if (refused > 0) Log::Debug(kLog, std::to_string(refused) + " fan-art names that are not plain file names were left out");
    Log::Debug(kLog, std::to_string(imagesNames.size()) + " fan-art names received");
    for (const Ref<FanArtBehaviour>& frame : fanArts) {
        if (imagesNames.empty()) break;  // the frames left keep what they had
        // Tested before the draw, so an empty slot uses up no picture.
        if (!frame) continue;
        const int index = Random::Range(0, static_cast<int>(imagesNames.size()));
        // Copied before the erase, which destroys the element. With three names and five frames,
        // the first three frames get one each.
        const std::string name = imagesNames[static_cast<size_t>(index)];
        imagesNames.erase(imagesNames.begin() + index);
        frame->LoadFanArt(name);
    }
}

void FanArtsManager::OnFailedGetFanArts() {
    Log::Debug(kLog, "fan-art list could not be loaded; the frames are hidden");
    for (const Ref<FanArtBehaviour>& frame : fanArts)
        if (frame) frame->gameObject()->SetActive(false);
}
