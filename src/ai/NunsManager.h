#pragma once
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class OpenCloseBehaviour;

// The registry of the nuns in the scene and the questions the player's code asks about them. Noise made
// by thrown objects is counted here for the nuns' hearing to pick up.
class NunsManager {
public:
    static void Register(ZombieBehaviour* nun);
    static void Unregister(ZombieBehaviour* nun);
    // The first nun registered; null when there is none.
    static ZombieBehaviour* MainNun();

    static bool IsAnyNunInState(ZombieBehaviour::NunState s);
    // False when there is no nun.
    static bool IsAllNunInState(ZombieBehaviour::NunState s);
    static bool AnyNunCanSeePlayer();
    static bool AnyNunIsInPlayersFOV();
    // No nun has seen the player in the last `seconds` of game time.
    static bool DontSeeAnyNunIn(float seconds);
    static void SetCantAttackAll(bool cant);
    // A new day for every nun; every nun frozen.
    static void ResetNuns();
    static void BlockAllNuns();
    static bool AnyNunHasPlayerInFOV();
    // Some nun's floor-aware distance from the player is strictly between `start` and `end` (m).
    static bool IsDistanceToAnyNunBetween(float start, float end);
    static bool IsLessDistanceToAnyNun(float distance);
    // The floor-aware distance the nuns use (penalty 5 m).
    static float GetDistanceBetween(const Vector3& from, const Vector3& to);

    // The player just went into a quick hiding spot: each nun that had him in sight, or stood at his
    // feet, saw it.
    static void UpdateNunsSawPlayerHiding();
    static void SetSawPlayerHidingToFalse();
    // Her last measured distance to the player, which her next tick replaces; not her sight length.
    static void SetDistanceToSeePlayer(float distance);

    // A blast at `position` throws down every nun closer than 2 m (floor-aware).
    static void TryExplodeNuns(const Vector3& position);
    static void OnDoorUsedByPlayer(OpenCloseBehaviour* door);
    // A locker door the player used; the nuns take no notice.
    static void OnPlayerUsedLocker(OpenCloseBehaviour*) {}
    // A noise `loudness` metres loud at `position`, for every nun.
    static void AddNoise(const Vector3& position, float loudness);

    // A thrown or fallen object hit something at `point`, as loud as `distance` metres; a nun within
    // 0.8 m of it (floor-aware) does not hear it.
    static void OnDidNoiseWithObject(const Vector3& point, float distance);
    struct Noise {
        Vector3 point;
        float distance = 0;
    };
    // The latest of those noises, oldest first; a short record for a debugger or a test, not a log of the run.
    static constexpr size_t kNoiseRecordLength = ZombieBehaviour::kHistoryLength;
    static const std::vector<Noise>& noises();
    static void Clear();

private:
    static std::vector<Ref<ZombieBehaviour>>& nuns();
};
