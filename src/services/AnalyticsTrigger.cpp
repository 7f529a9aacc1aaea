/*
 * Turns the player's walk through a trigger volume into a report. OnTriggerEnter drops other
 * colliders, then goes by the volume's kind: the bunker goes on to the achievements, the room exit
 * to analytics. The exit is remembered in PlayerPrefs across runs, the bunker in the museum's
 * entered flag.
 */
#include "services/AnalyticsTrigger.h"

#include <string>

#include "chapters/MuseumBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/AnalyticsController.h"

void AnalyticsTrigger::OnTriggerEnter(Collider* other) {
    if (!other || other->gameObject()->tag != "Player") return;
    if (type == AnalyticsTriggerType::ENTER_BUNKER) {
        OnEnterBunker();
        return;
    }
    if (type != AnalyticsTriggerType::EXIT_ROOM) return;
    // The key ends in the kind's number, here "analytics_trigger_0"; renumbering the enum would
    // make installs report the exit again.
    const std::string key = keyPrefix + std::to_string(static_cast<int>(type));
    if (PlayerPrefs::HasKey(key)) return;
    PlayerPrefs::SetInt(key, 1);
    if (AnalyticsController* analytics = AnalyticsController::instance) {
        analytics->SendCustomEvent("Exit_First_Room");
        analytics->OnLeaveFirstRoom();
    }
}

// The first walk into the bunker in a run finds it.
void AnalyticsTrigger::OnEnterBunker() {
    MuseumBehaviour* museum = MuseumBehaviour::instance;
    if (museum && museum->entered) return;
    if (museum) museum->entered = true;
    if (AchievementsManager* achievements = AchievementsManager::instance)
        achievements->OnCompleteAchievementAll(AchievementType::BUNKER, AchievementTarget::DISCOVER);
}
