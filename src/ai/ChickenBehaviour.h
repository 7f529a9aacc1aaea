#pragma once
#include <string>
#include <vector>

#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavAgent.h"

class Animation;
class CharacterController;
class GameObject;
class TakeableObject;
class Transform;

// The hen of the hen house: walks between its food spots and its home, clucks, can be carried, stuck with
// gum, run over by the van, and blown up or burnt into a grilled chicken.
class ChickenBehaviour : public NavAgent {
public:
    enum class ChickenState { NONE = 0, IDLE = 1, RUNNING = 2, CHANGE_TARGET = 3, GUM = 4, DIED = 5 };

    // Tuning (seconds and metres).
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kDecisionMin = 0.5f, kDecisionMax = 1.0f;
    static constexpr float kHomingMin = 1.0f, kHomingMax = 2.0f;
    static constexpr float kRunSpeed = 0.6f;
    static constexpr float kNearFood = 1.0f;
    static constexpr float kGumTime = 20.0f;
    static constexpr float kBlastReach = 2.0f;
    static constexpr float kWayRayRaise = 0.3f, kWayRayLength = 0.5f;
    static constexpr float kRandomMin = 1.0f, kRandomMax = 3.0f;
    static constexpr float kNoiseDraw = 0.4f;   // a draw above this clucks while idle
    static constexpr float kWanderDraw = 0.6f;  // a draw above this wanders while idle
    static constexpr float kBloodLift = 0.03f;

    // The one chicken the explosions test.
    static inline InstanceSlot<ChickenBehaviour> instance;

    // Scene data.
    Ref<Animation> anim;  // "walk", "idle1", "idle2", "has_gum", "eat"
    int layersToCheckWay = ~0;
    Ref<GameObject> homePosition;
    Ref<GameObject> gumObject;
    Ref<GameObject> blood;
    int wall = ~0;
    Ref<GameObject> particles;
    Ref<TakeableObject> grilled_chicken;
    std::vector<Ref<GameObject>> foodPositions;

    // Run-time state.
    Vector3 currentTarget;
    Ref<GameObject> foodPosition;
    bool isWayHome = false;
    bool onHands = false;

    ChickenState state() const { return _state; }
    CharacterController* mController() const;

    void OnBeHitByGum();
    void OnTakeChicken();
    void StartIA();
    void OnSetInMachine();
    void EatInMachine();
    void Crunch();
    virtual void TryExplodeChicken(const Vector3& position);
    virtual void BurnChicken();
    static float GetDistanceBetween(const Vector3& a, const Vector3& b);

    // One decision of the loop (also run by tests).
    void IA();
    void CheckNearestFood();
    void TryToSetTargetPosition(const Vector3& p, bool home);
    void TryToGoRandomPoint();
    bool IsWayInDirection() const;

    void Awake() override;
    void Start() override;

protected:
    void OnTargetReached() override;

private:
    Routine DoingIA();
    Routine CheckPathToHome();
    void SetRunningState();
    void SetIdleState(const std::string& clip);
    void QuitGum();
    void CrunchDelayed();
    void Explode();
    // Stops both loops and every timer, and takes it out of play.
    void Die();
    bool IsWay(const Vector3& from, const Vector3& to) const;
    void Fade(const std::string& clip);
    void Cluck();

    ChickenState _state = ChickenState::NONE;
    CharacterController* controller_ = nullptr;
};
