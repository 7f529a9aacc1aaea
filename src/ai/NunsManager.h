#pragma once
#include <vector>

#include "ai/ZombieBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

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

    // A thrown or fallen object hit something at `point`, as loud as `distance` metres.
    static void OnDidNoiseWithObject(const Vector3& point, float distance);
    struct Noise {
        Vector3 point;
        float distance = 0;
    };
    static const std::vector<Noise>& noises();
    static void Clear();

private:
    static std::vector<Ref<ZombieBehaviour>>& nuns();
};
