#pragma once
#include "platform/core/Behaviour.h"

// A trigger volume of the level that reports what the player walks through. Leaving the first room
// is reported once per install; the first entry into the bunker in a run finds it. The secretary's
// office is marked by the hints, whose components handle that kind when they join the level.
class AnalyticsTrigger : public Behaviour {
public:
    enum class AnalyticsTriggerType { EXIT_ROOM = 0, ENTER_BUNKER = 1, ENTER_SECRETARY = 2 };
    static constexpr const char* keyPrefix = "analytics_trigger_";

    AnalyticsTriggerType type = AnalyticsTriggerType::EXIT_ROOM;  // scene data

    void OnTriggerEnter(Collider* other) override;

private:
    void OnEnterBunker();
};
