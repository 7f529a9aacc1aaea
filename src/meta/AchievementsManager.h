#pragma once
#include "meta/AchievementTarget.h"
#include "meta/AchievementType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

class JsonValue;

// The persistent achievements manager. So far only the operations the progress store calls; the
// groups, their storage and window arrive with the meta-game.
class AchievementsManager : public Behaviour {
public:
    static inline InstanceSlot<AchievementsManager> instance;

    // Completes every unit of the first group of that type and target.
    void OnCompleteAchievementAll(AchievementType type, AchievementTarget target);
    // Advances the units of that type and target by one step of the given value (an escape: the
    // difficulty it was made on).
    void OnCompleteAchievementCustomStep(AchievementType type, AchievementTarget target, int step);
    // Advances the units of that type and target by one step.
    void OnCompleteAchievementStep(AchievementType type, AchievementTarget target);
    // Every unit of the group of that type is complete; false while the group is unknown.
    bool isAchievementCompleted(AchievementType type) const;
    // Applies a login reply's "achievements" array.
    void GetAchievementsDataFromServer(const JsonValue& reply);
    // Queues the local progress of every group for the server.
    void SyncLocalAchievementsWithServer();
    // The main menu's achievements button. The window is not built yet: only a log line.
    void ShowWindow();

    void Awake() override;
};
