#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ai/BodyPart.h"
#include "ai/NunCosmeticEffect.h"
#include "ai/NunWeaponGraphic.h"
#include "ai/RagDollElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/navigation/NavAgent.h"

class Animation;
class BoxCollider;
class CharacterController;
class ChildBehaviour;
class Collider;
class ParticleSystem;
class RoomCodeBehaviour;
class TakeableObject;
class TextLabel;
class GarageDoorButtonBehaviour;
class LadderBehaviour;
class MyController;
class OpenCloseBehaviour;
struct ControllerColliderHit;
struct PositionData;
class Transform;
class TrapDoorBehaviour;

// The hunting nun: a path-following agent with a state machine on top. Her code is spread by concern:
// life cycle and history (ZombieBehaviour.cpp), the states' entry actions, timers and arrivals
// (ZombieStates.cpp), walking, animation, crawling and ladders (ZombieMovement.cpp), doors, pushing and
// the cut-scene walk (ZombieDoors.cpp), her senses (ZombieSenses.cpp), the decision tick
// (ZombieDecision.cpp) and the catch (ZombieAttacks.cpp).
class ZombieBehaviour : public NavAgent {
public:
    enum class NunState {
        NONE = 0, IDLE = 1, LOOKING_AROUND = 2, SEEN_PLAYER = 3, FOLLOWING_PLAYER = 4, GO_TO_HIDE = 5,
        GO_TO_PRAY = 6, PRAYING = 7, FOLLOWING_LAST_SEEN_POSITION = 8, FOLLOWING_LAST_HEARD_POSITION = 9,
        RANDOM_WAY = 10, ATTACK = 11, HEAR_NOISE = 12, DEAD = 13, LOOKING_DOLL = 14, ON_DIZZY = 15,
        ON_GUM_FEET = 16, OPEN_GARAGE = 17, START = 18, START_BURN = 19, BURNING = 20, FOLLOWING_CHILD = 21,
        CINEMATIC_POSITION = 22,
    };
    // What she is heading for.
    enum class NunTarget {
        NONE = 0, PLAYER = 1, RANDOM = 2, DOOR = 3, NOISE = 4, LAST_SEEN_PLAYER_POSITION = 5, GARAGE_BUTTON = 6,
        CHILD = 7, CINEMATIC_POSITION = 8,
    };
    // Where a wander goes.
    enum class RandomPlaceType { NONE = 0, NEAR_PLAYER = 1, ROOM_NEAR_NUN = 2, COMUN_ZONES = 3, NEAR_NOISE = 4, COMUN_ZONE_TO_NUN = 5 };
    // Her animation state: the clip it plays and the top speed it sets (SpeedOf).
    enum class ZombieAnimation {
        NONE = 0, IDLE = 1, IDLE_CRAWL = 2, RUN = 3, WALK = 4, ATTACK = 5, CRAWL = 6, OPENING = 7, LOOKING = 8,
        CLIMBING = 9, RUN_GUM = 10, GUM_FEET = 11, WALK_FAST = 12, START_PRAY = 13, LOOK_FIRE = 14,
    };
    // One entry of her recent state changes, newest last.
    struct StateChange {
        NunState from;
        NunState to;
        std::string reason;
        float time;  // game time, seconds
    };
    // A move request as it was asked: where and in which state she should walk there.
    struct MoveRequest {
        Vector3 position;
        NunState state;
    };
    // The chase as the difficulty sets it: the animation state, clip and top speed of RUN.
    struct Chase {
        ZombieAnimation animation;
        const char* clip;
        float speed;  // m/s
    };
    static constexpr size_t kHistoryLength = 16;
    // Local height of her figure (nunModel) on her feet and while she crawls, m.
    static constexpr float kModelStanding = -0.812f, kModelCrawling = -0.25f;
    static constexpr float kCinematicSpeed = 1.6f;  // her pace on a cut-scene walk, m/s

    // The nun created last.
    static inline Ref<ZombieBehaviour> instance;

    // The top speed an animation state sets; negative for the states that leave it alone (m/s).
    static float SpeedOf(ZombieAnimation a);
    // What her chase looks like on a difficulty (VariablesGlobales::difficultyMode); burning always runs.
    static Chase ChaseFor(int difficultyMode, bool burning);
    // The state a new day starts her in.
    static NunState StartStateFor(int difficultyMode, int day, SpecialBehaviour cosmetic);

    // Tuning (scene data).
    Ref<GameObject> eyesTrans;         // her eyes: origin of voice lines and the locker test; her view in IDLE and LOOKING_AROUND
    Ref<GameObject> yaw;               // where the player's camera turns when she catches him
    Ref<GameObject> nunModel;          // her drawn figure, a child; lowered while she crawls
    Ref<Animation> anim;               // the figure's clip player
    Ref<GameObject> startPrayPosition; // where the start-of-day prayer is played
    Ref<GameObject> shovel;            // prop of the cemetery game over
    Ref<OpenCloseBehaviour> laundrydoor;
    Ref<TrapDoorBehaviour> initialTrapDoor;  // the metal hatch, put back at each of her resets
    int layersToCheckifSeePlayer = 0;  // layer mask of the sight rays
    int layersToCheckCrawlEntrance = 0;
    int layersToCheckCrawling = 0;     // what the ray above her head meets
    int layersToCheckDoors = 0;
    float distanceToSeePlayer = 10.0f;    // length of the sight rays, m
    float distanceToAttackPlayer = 1.5f;  // she attacks closer than this, m
    float timeEachIAUpdate = 0.2f;        // period of the decision tick, s
    // Move requests in a row without a path while she burns before she gives up and stands (IDLE).
    int maxBurningRetries = 10;

    // Run-time state.
    NunState state = NunState::NONE;
    NunState nextState = NunState::NONE;       // the state her pending move request asks for
    NunState secondaryState = NunState::NONE;  // ON_DIZZY while blinded by gum
    NunState beforePlayerDiedState = NunState::NONE;  // her state when she was last frozen
    NunState lastImportantState = NunState::NONE;     // a pursuit to resume after a detour
    NunTarget targetType = NunTarget::NONE;
    ZombieAnimation animState = ZombieAnimation::NONE;
    Vector3 targetPosition;
    Vector3 currentRandomPosition;
    SpecialBehaviour specialBehaviour = SpecialBehaviour::NONE;
    bool cantAttack = false;
    bool standup = true;       // tall capsule
    bool onLadder = false;     // inside a ladder's trigger
    bool climbingUp = false;
    float directionY = 0.0f;   // +1 up, -1 down the ladder
    bool openingDoor = false;  // a door-opening routine runs
    bool needChange = false;   // a move request waits for its path
    bool lastRandomWayFailed = false;
    bool ghostMode = true;
    bool killChild = false;
    float riverForce = 0.0f;   // a sideways push while she wades, m/s
    Vector3 lastNoisePosition;
    float distanceToPlayer = 0.0f;  // floor-aware, player's feet to hers, m; measured each tick
    float lastTimeSeenPlayer = -1000.0f;  // game time, seconds
    float currentNoiseDistance = 0.0f;    // loudness heard and not yet faded, m
    float noiseDistanceToNunAtNoiseMoment = 0.0f;  // m
    bool canSeePlayer = false;  // this tick's sight test
    bool sawPlayerHiding = false;
    bool isInFov = false;  // the last field-of-view test
    bool seenPlayerUsingMask = false;
    RandomPlaceType randomPlaceType = RandomPlaceType::NONE;
    Ref<OpenCloseBehaviour> lastDoor;  // the door she is opening or opened last
    Ref<LadderBehaviour> currentLadder;
    Ref<ChildBehaviour> lastChild;
    Ref<GarageDoorButtonBehaviour> lastGarageButton;
    int burningRetries = 0;  // move requests in a row without a path while burning
    std::vector<StateChange> stateHistory;
    std::vector<MoveRequest> moveRequests;  // newest last, kHistoryLength at most

    // Life cycle.
    // Start of a day: everything put back, placed at a start place, the start state entered, the tick started.
    void ResetNun();
    // Back on her feet after lying as a ragdoll.
    void RecoverNun();
    // Frozen until the next reset: routines stopped, state NONE.
    void BlockNun();

    // States. The one state change with entry actions; `reason` goes into the short history a debugger
    // (or a test) reads. A plain assignment of `state` skips the entry actions; SetStatePlain records it.
    void ChangeState(NunState desiredState, const std::string& reason = "");
    void SetStatePlain(NunState s, const std::string& reason);
    void StartRandomWay(RandomPlaceType type);
    void StopPlayingClip();
    // Timer handlers, armed by name; each checks again the state that armed it.
    void FinishIdle();
    void FinishLookingAround();
    void FinishSeenPlayer();
    void FinishStartPray();

    // Movement.
    // The one way her destination is set: `ds` becomes her state once the path is ready.
    void TryToSetTargetPosition(const Vector3& p, NunState ds);
    bool IsWay(const Vector3& from, const Vector3& to) const;
    // The nearest walkable point of the navigation mesh, or zero.
    Vector3 GetNearestPointToTarget(const Vector3& p) const;
    void SetAnimation(ZombieAnimation newAnimation, const std::string& animName = "", bool forceChange = false);
    void UpdateSpeed();
    void NormalizeSpeed();
    void CheckNeedCrawl(float distance);
    void CheckCrawling();
    bool CanStandup() const;
    void UpdateStandUp(bool set, bool force);
    void ForceStartCrawl();
    void OnEnterLadder(LadderBehaviour* ladder);
    void OnEndLadder(LadderBehaviour* ladder);
    void CheckDoorInFront();
    void ResolveOpeningDoor();
    // Her capsule touched something while moving: a loose object at rest is pushed.
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;
    void OnStartCinematic(Transform& startPoint, Transform& endPoint);
    void Cinematic();
    // Her feet: the bottom of her capsule.
    Vector3 Feet() const;
    // Puts her at once (no walk, no fall carried over) with her capsule's centre at `centre`, or with her
    // feet at `feet`; every placement of hers goes through these.
    void PlaceAt(const Vector3& centre);
    void PlaceFeetAt(const Vector3& feet);
    // The head look of the balloon ending (HeadLookBalloon on her first child) on or off.
    void EnableHeadLook();
    void DisableHeadLook();

    // Decision tick.
    void IA();
    void StartFollowingPlayer();
    void StartFollowingLastSeenPosition(bool updatePlayerPosition);
    void StartFollowingLastSeenCustomPosition(const Vector3& p);
    void StartFollowingChild(ChildBehaviour* child);
    // Starts her decision tick and the fading of what she heard.
    void StartSenses();
    void StopSenses();

    // Senses.
    // The player's position within her field of view; stored in isInFov.
    bool IsInFOV();
    // She lies within 80 degrees of where the player looks.
    bool IsInPlayersFOV() const;
    bool FOVToTransform(const Transform& t) const;
    float GetDistanceBetween(const Vector3& a, const Vector3& b) const;
    // A ray from her eyes toward the box's centre, 8 long, whose first hit is that box.
    bool CanSeeCollider(const BoxCollider& box) const;
    void AddNoise(const Vector3& n, float loudness, const std::string& noiseName = "");
    void StartFollowingHeardPosition();
    void UnStuckFollowingNoisePosition();
    // Timer: held short of her wander's point (someone stands on it), she counts as arrived.
    void UnStuckRandomWay();
    void OnSawPlayerHidding();
    // She saw a locker's door shut with the child inside: she goes to its check point.
    void CheckInsideLocker(OpenCloseBehaviour& door);
    void OnPlayerStartUsingMask();
    // The player used a door: if it is hers and he is within 2 m, she goes after him.
    void OnUsedDoor(OpenCloseBehaviour* door);

    // Chase music.
    void OnPlayerSeenNun();
    void FinishPersecutionMusic();

    // Attacks, praying, damage and burning
    // Scene data.
    Ref<GameObject> recoverNunEffect;  // shown while she rises from the ragdoll
    Ref<GameObject> devilNote;         // the note with the prayer code
    Ref<ParticleSystem> bloodSteps;    // blood footprints (BLOOD_STEPS cosmetic)
    std::optional<NunWeaponGraphic> currentWeapon;  // the cosmetic in use; none without a matching entry
    std::vector<NunWeaponGraphic> weapons;
    Ref<GameObject> gumFeet, gumHead, gumBody;  // gum blobs where a ball hit her
    Ref<GameObject> fireBody;                   // flames on her body (particles under it)
    Ref<TextLabel> devilNoteTxt;
    Ref<RoomCodeBehaviour> codeBehaviour;  // the lock whose code her prayer sets
    Ref<GameObject> prayPosition;          // where she prays, facing its forward
    std::vector<RagDollElement> ragdollJoints;  // bone 10 is her body joint, 11 the weapon's body
    Ref<TakeableObject> glasses;
    std::vector<Ref<GameObject>> noCrawlColliders;
    int layersToCheckWhenDizzy = ~0;  // what the blind run's wall ray hits
    float timeRemoveFeetGum = 20.0f, timeRemoveHeadGum = 20.0f, timeRemoveBodyGum = 20.0f;  // s
    // Run-time state.
    float timerToRemoveGum = 0.0f;  // dizziness left, s
    bool wearingGlasses = true;
    ZombieAnimation beforeExplodeANim = ZombieAnimation::NONE;  // her animation when she fell
    Ref<CharacterController> controller;  // her capsule
    bool prayed = false;     // once per scene, never cleared

    static constexpr int kBodyJoint = 10, kWeaponJoint = 11;
    static constexpr float kRagdollSeconds = 90.0f;  // she lies this long before rising
    static constexpr float kPraySeconds = 30.0f;

    // The catch of a child (arrival in FOLLOWING_CHILD).
    void AttackChild();
    // A door-less quick hide's trigger: she saw the player hide there and walked in.
    void OnEnterHiddenZone();
    void StartPraying();
    void FinishPraying();
    // Gum hits from the gum gun's balls.
    void OnHeadShot();
    void OnShotBody();
    void RemoveFeetGum();
    void CheckFireWithGumFeet();
    // Fire particles reached her.
    void OnBurnt();
    void StartBurningState();
    void OnFinishBurnt();
    // Further entry actions of ON_GUM_FEET, START_BURN and BURNING, after the common ones of ChangeState.
    void EnterGumFeet();
    void EnterStartBurn();
    void EnterBurning();
    void StartRagDollByCar();
    void RecoverFromRagDollNow();
    void UpdateRagDollInfo();
    // Applies the cosmetic the shop has selected (at creation).
    void UpdateWeapon();
    void OnTriggerEnter(Collider* other) override;

    Routine Attacking();
    Routine AttackingChild();
    Routine DoingDizzy();
    Routine RemoveGumBody();
    Routine FinishRagDoll();
    // A blast threw her down: her senses stop and she counts as dead until her recovery.
    void StartRagDoll(const Vector3& blast);
    void AttackPlayer();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Routines.
    Routine DoingIA();
    Routine NoiseBehaviour();
    Routine HeardNoiseRoutine();
    Routine OpeningDoor();
    Routine DoingCinematic();

protected:
    // Agent hooks.
    bool OnSearchRequested() override;
    void OnPathComplete(const NavPath& path) override;
    void OnMovementStep(Vector3& proposedPosition, Quaternion& proposedRotation) override;
    void OnTargetReached() override;

private:
    // Sets canSeePlayer for this tick and handles the driven doll.
    void Sight();
    void DollTest(MyController& doll, bool ghost);
    void ChaseStep();
    void Upkeep();
    // Walks to a random point of `place`, asking for it by `kind`; stays put without one.
    void WanderIn(const PositionData* place, RandomPlaceType kind);
    void ArrivedAtHeardNoise();
    Vector3 SightOrigin() const;
    bool Dizzy() const { return secondaryState == NunState::ON_DIZZY; }
    bool Crawling() const { return animState == ZombieAnimation::CRAWL || animState == ZombieAnimation::IDLE_CRAWL; }
    bool Pursuing() const;
    void Record(NunState from, NunState to, const std::string& reason);
    void EnterState();
    void EnterSeenPlayer();
    // Voice lines: at most one at a time, only on the player's floor.
    bool MayTalk() const;
    void Talk(const std::string& group, bool followEyes);
    void CrossFade(const std::string& clip, float fade = 0.3f);
    void PlaceModel(float localY);
    // The door her check ray met this tick, if she may open it; starts the opening.
    void StartOpening(OpenCloseBehaviour& door);
    void TouchDoor(OpenCloseBehaviour& door);
    Vector3 LadderEnd() const;


    // Attacks, praying, damage and burning
    // The attack's common start: state ATTACK, everything else she was doing stopped.
    void BeginAttack(Routine routine);
    // The part of an attack routine shared by player and child: the blow's clip, then standing idle.
    Routine Strike(Vector3 victim);
    void StopAllHerSounds();
    void Hide(const Ref<GameObject>& o) const;
    void DropGlasses(const Vector3* blast);
    void LieDown();
    // One frame of the blind run: straight ahead along the ground, turning at walls.
    Routine DizzyWallTurn();
    void DizzyRunStep();
    float dizzyStepTimer_ = 0.0f;
    // Held off her wander's way (someone standing in a doorway, which the mesh does not know of): no headway
    // for a while, far from its point.
    bool HeldOffHerWay();
    Vector3 headwayFrom_, headwayFor_;  // where she last made headway, on the way to which destination
    float headwaySince_ = 0.0f;         // game time, s
};
