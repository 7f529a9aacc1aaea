#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

// The cut-scene runner. The run's cut-scenes are here in their least form: each holds the screen for
// its length and ends where the run expects it to end.
class CinematicsManager : public Behaviour {
public:
    static inline InstanceSlot<CinematicsManager> instance;
    static constexpr float kGameOverSeconds = 4.0f;  // s from the lost run to its screen
    static constexpr float kBunkerSeconds = 3.0f;    // s of the bunker opening

    // Scene data.
    Ref<GameObject> tumbaCemeteryForGameOver;  // the grave the cemetery game over opens; the nun's clip sounds it

    bool isShowingCinematic = false;
    std::string lastCinematic;  // the name of the last cut-scene started

    static bool Showing() { return instance && instance->isShowingCinematic; }

    // The new day's cut-scene: control goes back to the player.
    void StartNewDayCinematic();
    // The two endings of a lost run; both end on the game-over screen.
    void StartGameOverCinematic();
    void StartCemeteryGameOverCinematic();
    // The bunker lights come on, the escape screen fades back in and the reward is paid.
    void StartOpeningBunkerCinematic();
    // The end of an escape: the escape screen, which pays its reward.
    void ShowFinish();

    void Awake() override;
    void OnDestroy() override;

private:
    void GameOverCinematic(const std::string& name);
};
