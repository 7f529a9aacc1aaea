#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Animation;
class GameObject;
class RatPath;
class RatPathManager;
class RatPathPoint;

// The cellar rat: runs its looped paths at a fixed height, pauses now and then, flees to the farthest path
// at the next junction when the player comes near on its floor, and sits stuck for a while under gum. It
// lives only through the fourth chapter of the hub and after it.
class RatBehaviour : public Behaviour {
public:
    enum class RatState { Idle = 0, Running = 1, Trapped = 2 };

    static constexpr int kGumGunItem = 333;
    static constexpr int kChapterId = 4, kChapterIndex = 3;
    static constexpr float kStartDelay = 1.0f;       // s after becoming active
    static constexpr float kTrapTime = 10.0f;        // s stuck under gum
    static constexpr float kTrapAfter = 0.25f;       // s between the gum going and the run
    static constexpr float kAlertHeight = 1.0f;      // the player's floor: height difference up to this
    static constexpr float kNoiseHeight = 2.0f;      // heard only below this height difference
    static constexpr float kSwitchDraw = 0.65f;      // a draw above this may switch paths / pause
    static constexpr float kNoiseDraw = 0.8f;
    static constexpr float kRunFade = 0.25f, kIdleFade = 0.35f;

    // Tuning.
    float distanceToCheckWaypoint = 0.1f;  // metres
    float moveSpeed = 0.75f;               // metres per second
    float rotateSpeed = 1.0f;              // blend rate per second
    float alertDistance = 5.0f;            // metres

    // Scene data.
    std::vector<std::string> idleAnimationNames;
    std::string runAnimationName;
    std::string trappedAnimationName;
    Ref<Animation> anim;
    Ref<GameObject> gumObject;
    Ref<GameObject> maskPiece;  // kept with the rat; nothing of the rat uses it

    // Run-time state.
    RatState state = RatState::Idle;
    Ref<RatPathManager> ratPathManager;
    Ref<RatPath> currentPath;
    Ref<RatPathPoint> currentPoint;
    Ref<RatPathPoint> lastPoint;
    float ratHeight = 0;
    bool alertForChangePath = false;
    int currentPathWalkedPointsCount = 0;

    void OnBeHitByGum();
    void ChangeState(RatState newState);

    // The chapter gate: whether the rat may run with the hub as it stands.
    static bool RunsInCurrentChapter();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Parts of a frame's run, public for the tests.
    void MoveStep(float dt);
    void UpdateAlert();
    void CheckWaypoint();
    void SetNextPoint();
    RatPathPoint* GetNextWaypointForCurrentPath() const;
    bool ChangePath();
    void ChangePathRandom();

private:
    Routine BehaviourLoop();  // the routine "Behaviour"
    float HeightDifferenceToPlayer() const;
    bool started_ = false;
};
