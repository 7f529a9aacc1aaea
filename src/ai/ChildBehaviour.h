#pragma once
#include <string>
#include <vector>

#include "ai/RagDollElement.h"
#include "level/ClothVariant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"

class Animation;
class CestaChildBehaviour;
class CharacterController;
class FregaderoBehaviour;
class OpenCloseBehaviour;
class PlanchaBehaviour;
class SecurityZone;
class SewPositionBehaviour;
class WaitingToSewPositionBehaviour;
class TenderetePositionBehaviour;

// One of the school's children: a path-following agent that walks between the places of its task (the
// laundry's sinks, irons, clothes line, baskets and lift, its bed), queues behind other children at a busy
// place, sidesteps children and the player, watches for the nun once it is out of the laundry, and dies as
// a ragdoll when fire, a blast or the nun reaches it. Its decision loop runs one pass of the task routine
// (ChildTasks.cpp), rests a second and runs again.
class ChildBehaviour : public NavAgent {
public:
    enum class ChildState { NONE = 0, IDLE = 1, RUNNING = 2, CHANGE_TARGET = 3, QUEUE = 4, DEAD = 5, ON_TASK = 6, APOLOGIZE = 7 };
    enum class ChildTask {
        NONE = 0, SLEEP = 1, LAVAR = 2, PLANCHAR = 3, ELEVATOR = 4, GO_TO_BALLOON = 5, SEW_BALLOON = 6, WAIT_TO_SEW = 7,
        WAIT_TO_COMPLETE_BALLOON = 8, MOVE_CAR = 9, SUPERVISE_BALLOON = 10, SECRET = 11, HOME = 12, CRAFT = 13,
    };

    static constexpr float kLoopRest = 1.0f;        // s between two passes of the task routine
    static constexpr float kWayRay = 0.7f;          // m ahead, towards the next corner
    static constexpr float kSideRay = 0.8f;         // m to the side of a sidestep
    static constexpr float kDoorRay = 0.5f;         // m
    static constexpr float kSightReach = 15.0f;     // m to the nun
    static constexpr float kAcrossFloors = 1.5f;    // m of height that make two places different floors
    static constexpr float kSidestepSpeed = 10.0f;
    static constexpr float kBlast = 20.0f, kBlastRadius = 5.0f, kBlastLift = 3.0f;

    // The last ordinary child created.
    static inline Ref<ChildBehaviour> instance;

    std::vector<RagDollElement> ragDollElements;
    Ref<SecurityZone> currentZone;  // the last security zone it entered; its death is shown through its camera
    ChildState state = ChildState::NONE;
    ChildTask task = ChildTask::NONE;
    Ref<Animation> anim;
    int layersToCheckWay = Physics::kDefaultRaycastLayers;
    float walkSpeed = 0.8f;
    float walkSpeedSlow = 0.8f;
    Ref<GameObject> currentHome;
    Ref<PlanchaBehaviour> planchaAsignada;
    Ref<GameObject> planchaPosition;
    Ref<FregaderoBehaviour> fregaderoAsignado;
    Ref<GameObject> fregaderoPosition;
    Ref<GameObject> cestoLimpioPosition, cestoSucioPosition, elevatorPosition, sleepingPosition;
    Ref<GameObject> vaterSitPosition, sleepingRoom, esconditeSitPosition, crafterSitPosition, awakePosition;
    Ref<GameObject> balloonPosition, crafterBalloonPosition, crafterBalloonCompletedPosition;
    bool needChange = false;
    bool carryingSomething = false;
    int layersToCheckDoors = Physics::kDefaultRaycastLayers;
    Ref<OpenCloseBehaviour> lastDoor;
    Ref<TenderetePositionBehaviour> tenderetePosition;
    clothType wearingClothType = clothType::NONE;
    bool openingDoor = false;
    bool debug = false;
    bool specialChild = false, blueChild = false;
    std::string walk_animation = "walk", idle_animation = "idle";
    float moveToSide = 1.0f;
    Ref<CestaChildBehaviour> cesta;
    Ref<GameObject> fireBody;
    int layersToCheckifSeeNun = Physics::kDefaultRaycastLayers;
    bool canSeeNun = false;
    Ref<GameObject> planchaUsar, esponjaUsar;
    bool avoidObstacle = false;
    Ref<GameObject> insideBalloonPosition;
    Ref<SewPositionBehaviour> currentSewPos;              // the balloon's sewing spot it was given
    Ref<WaitingToSewPositionBehaviour> currentWaitingPos; // the waiting spot it was given
    bool drawLine = false;
    std::vector<std::string> idle_animations;
    bool underAttack = false;  // the nun has started her attack on it

    // Where it walks to; setting it also sets the agent's destination to the place's position.
    GameObject* lastHome() const { return lastHome_.get(); }
    void SetLastHome(GameObject* place);
    CharacterController* mController() const;
    bool dead() const { return state == ChildState::DEAD; }

    void Awake() override;
    void Start() override;

    // The decision loop: a pass of the task routine, a second of rest, again and again.
    Routine DoingIA();
    // One pass of the task routine.
    Routine IA();
    // Sends the child to `place`: it walks there once the next path search completes.
    void SendTo(GameObject* place);

    // Distance between two places: horizontal on one floor, 3D plus 2 across floors.
    static float GetDistanceBetween(const Vector3& from, const Vector3& to);
    // Avoidance and queueing, once per pass while walking or queueing.
    void CheckWayInPath();
    void WaitInQueue();
    bool IsWayToSide(float d) const;
    void CheckDoorInFront();
    // The child has left the laundry: from now on it watches for the nun (first call only).
    void OnOutside();
    bool CanSeeNun();
    // Stops the tasks and walks to the clean basket, then to the balloon.
    void GoToBalloon();
    // The balloon is ready: the child stands up and walks to its seat (the special child is only let board).
    void EnterBalloon();

    void StartNunAttack();
    // Flames reached it: it screams after 2 s and dies after 3 s.
    virtual void OnBurnt();
    // Dies as a ragdoll; a zero blast point throws nothing.
    void StartRagDoll(const Vector3& blast);
    // Authoring: every rigid body under the child becomes a kinematic, switched-off ragdoll bone.
    void GetRagDollElements();

protected:
    void OnPathComplete(const NavPath& path) override;
    void OnMovementStep(Vector3& proposedPosition, Quaternion& proposedRotation) override;
    void OnTargetReached() override;

    TweenPtr StepOnto(GameObject* place, float seconds);
    void Log(const std::string& line) const;
    void Idle();
    void CrossFade(const std::string& clip);
    float ClipLength(const std::string& clip) const;
    void Drop();
    void PlayIdleOfQueue();
    // Seated in the balloon: controller, search and move off, parented to the balloon's passenger anchor.
    void BecomePassenger();

private:
    Routine Washer();
    Routine Ironer();
    Routine Carrier();
    // The balloon escape: sewing, waiting, the crafter's and the blue child's spots, the special child's walks.
    Routine BalloonChild();
    Routine Waiter();
    Routine Supervisor();
    Routine Secret();
    Routine StandUpToGoBalloon();
    // Turns to the yaw of `place` only, in `seconds`.
    TweenPtr TurnToHeading(GameObject* place, float seconds);
    Routine OpeningDoor();
    Routine CheckCanSeeNun();
    Routine GoToBalloonDelayed();
    // Turns to a sink or an iron and steps onto its place (1 s each, together).
    Routine StepInto(GameObject* place);
    // The clip that starts the work, then whole loops of its loop clip: 5, 6 or 7.
    Routine Work(std::string start, std::string loop);
    float Loops(const std::string& clip, int from, int to) const;
    void RandomSidestep();
    void StopEverything();

    Ref<GameObject> lastHome_;
    bool outside_ = false;
};
