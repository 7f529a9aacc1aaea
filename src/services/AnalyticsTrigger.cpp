#include "services/AnalyticsTrigger.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsController.h"

void AnalyticsTrigger::OnTriggerEnter(Collider* other) {
    if (!other || other->gameObject()->tag != "Player") return;
    if (type != AnalyticsTriggerType::EXIT_ROOM) return;
    const std::string key = keyPrefix + std::to_string(static_cast<int>(type));
    if (PlayerPrefs::HasKey(key)) return;
    PlayerPrefs::SetInt(key, 1);
    if (AnalyticsController* analytics = AnalyticsController::instance) {
        analytics->SendCustomEvent("Exit_First_Room");
        analytics->OnLeaveFirstRoom();
    }
}
