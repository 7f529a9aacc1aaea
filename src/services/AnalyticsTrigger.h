#pragma once
#include "platform/core/Behaviour.h"

// A trigger volume of the level that reports what the player walks through. Leaving the first room
// is reported once per install. The bunker's entry and the secretary's office are marked by the
// bunker and the hints, whose components handle those two kinds when they join the level.
class AnalyticsTrigger : public Behaviour {
public:
    enum class AnalyticsTriggerType { EXIT_ROOM = 0, ENTER_BUNKER = 1, ENTER_SECRETARY = 2 };
    static constexpr const char* keyPrefix = "analytics_trigger_";

    AnalyticsTriggerType type = AnalyticsTriggerType::EXIT_ROOM;  // scene data

    void OnTriggerEnter(Collider* other) override;
};
