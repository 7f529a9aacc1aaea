#pragma once
#include <optional>
#include <string>
#include <vector>

#include "ai/BodyPart.h"
#include "ai/NunCosmeticEffect.h"
#include "ai/NunWeaponGraphic.h"
#include "ai/RagDollElement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Animation;
class BoxCollider;
class CharacterController;
class ChildBehaviour;
class Collider;
class ParticleSystem;
class RoomCodeBehaviour;
class TakeableObject;
class Text;
class LadderBehaviour;
class MyController;
class OpenCloseBehaviour;
struct PositionData;
class Transform;

// The hunting nun. So far: her states with the one state-change operation, her senses (sight, field of
// view, hearing with its decay) and the decision tick that runs on them (ZombieSenses.cpp,
// ZombieDecision.cpp). Her walking, attacks and the states' entry actions fill this in.
class ZombieBehaviour : public Behaviour {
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
    // One entry of her recent state changes, newest last.
    struct StateChange {
        NunState from;
        NunState to;
        std::string reason;
        float time;  // game time, seconds
    };
    // The last move request: where and in which state she should walk there.
    struct MoveRequest {
        Vector3 position;
        NunState state;
    };
    static constexpr size_t kHistoryLength = 16;

    // Tuning (scene data).
    Ref<GameObject> eyesTrans;         // her eyes: origin of the locker test; her view in IDLE and LOOKING_AROUND
    int layersToCheckifSeePlayer = 0;  // layer mask of the sight rays
    float distanceToSeePlayer = 10.0f;    // length of the sight rays, m
    float distanceToAttackPlayer = 1.5f;  // she attacks closer than this, m
    float timeEachIAUpdate = 0.2f;        // period of the decision tick, s

    // Run-time state.
    NunState state = NunState::NONE;
    NunState nextState = NunState::NONE;       // the state her pending move request asks for
    NunState secondaryState = NunState::NONE;  // ON_DIZZY while blinded by gum
    NunState lastImportantState = NunState::NONE;
    NunTarget targetType = NunTarget::NONE;
    Vector3 targetPosition;
    SpecialBehaviour specialBehaviour = SpecialBehaviour::NONE;
    bool cantAttack = false;
    bool standup = true;
    bool climbing = false;  // on a ladder
    bool ghostMode = false;
    Vector3 lastNoisePosition;
    float distanceToPlayer = 0.0f;  // floor-aware, player's feet to hers, m; measured each tick
    float lastTimeSeenPlayer = -1000.0f;  // game time, seconds
    float currentNoiseDistance = 0.0f;    // loudness heard and not yet faded, m
    float noiseDistanceToNunAtNoiseMoment = 0.0f;  // m
    bool canSeePlayer = false;  // this tick's sight test
    bool inPlayersFov = false;  // the player looks her way (refreshed by her tick)
    bool sawPlayerHiding = false;
    bool isInFov = false;  // the last field-of-view test
    bool seenPlayerUsingMask = false;
    RandomPlaceType randomPlaceType = RandomPlaceType::NONE;
    Ref<OpenCloseBehaviour> lastDoor;  // the door she is opening or opened last
    std::vector<StateChange> stateHistory;
    std::vector<MoveRequest> moveRequests;  // newest last, kHistoryLength at most

    // The one way her state changes; `reason` goes into the short history a debugger (or a test) reads.
    void ChangeState(NunState to, const std::string& reason);
    // Asks to walk to `position`; `requested` becomes her state once a path is found.
    void TryToSetTargetPosition(const Vector3& position, NunState requested);
    // Starts her decision tick and the fading of what she heard (from her reset and her recovery).
    void StartSenses();
    void StopSenses();

    // Decision tick.
    void IA();
    void StartFollowingPlayer();
    void StartFollowingLastSeenPosition(bool updatePlayerPosition);
    void StartFollowingLastSeenCustomPosition(const Vector3& p);
    void AttackPlayer();

    // Senses.
    // The player's position within her field of view; stored in isInFov.
    bool IsInFOV();
    // She lies within 80 degrees of where the player looks.
    bool IsInPlayersFOV();
    bool FOVToTransform(const Transform& t) const;
    float GetDistanceBetween(const Vector3& a, const Vector3& b) const;
    // A ray from her eyes toward the box's centre, 8 long, whose first hit is that box.
    bool CanSeeCollider(const BoxCollider& box) const;
    void AddNoise(const Vector3& n, float loudness, const std::string& noiseName = "");
    void StartFollowingHeardPosition();
    void UnStuckFollowingNoisePosition();
    void OnSawPlayerHidding();
    void OnPlayerStartUsingMask();
    // The player used a door: if it is hers and he is within 2 m, she goes after him.
    void OnUsedDoor(OpenCloseBehaviour* door);
    // A blast threw her down: her senses stop and she counts as dead until her recovery.
    void StartRagDoll(const Vector3& blast);

    // Chase music.
    void OnPlayerSeenNun();
    void FinishPersecutionMusic();
    void OnEnterLadder(LadderBehaviour* ladder) {}
    void OnEndLadder(LadderBehaviour* ladder) {}

    void Awake() override;
    void OnDestroy() override;

    // Routines.
    Routine DoingIA();
    Routine NoiseBehaviour();
    Routine HeardNoiseRoutine();

    // Attacks, praying, damage and burning
    // Scene data.
    Ref<GameObject> recoverNunEffect;  // shown while she rises from the ragdoll
    Ref<GameObject> devilNote;         // the note with the prayer code
    Ref<ParticleSystem> bloodSteps;    // blood footprints (BLOOD_STEPS cosmetic)
    std::optional<NunWeaponGraphic> currentWeapon;  // the cosmetic in use; none without a matching entry
    std::vector<NunWeaponGraphic> weapons;
    Ref<GameObject> gumFeet, gumHead, gumBody;  // gum blobs where a ball hit her
    Ref<GameObject> fireBody;                   // flames on her body (particles under it)
    Ref<Text> devilNoteTxt;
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
    bool prayed = false;     // once per scene, never cleared
    bool killChild = false;  // the current attack is on a child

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

    // Her movement's members these use, in their least form until the movement work brings the real ones.
    enum class ZombieAnimation {
        NONE = 0, IDLE = 1, IDLE_CRAWL = 2, RUN = 3, WALK = 4, ATTACK = 5, CRAWL = 6, OPENING = 7, LOOKING = 8,
        CLIMBING = 9, RUN_GUM = 10, GUM_FEET = 11, WALK_FAST = 12, START_PRAY = 13, LOOK_FIRE = 14,
    };
    ZombieAnimation animState = ZombieAnimation::NONE;
    ZombieAnimation beforeExplodeANim = ZombieAnimation::NONE;  // her animation when she fell
    NunState beforePlayerDiedState = NunState::NONE;
    Ref<Animation> anim;
    Ref<GameObject> nunModel;
    Ref<CharacterController> controller;
    Ref<ChildBehaviour> lastChild;
    bool canMove = true;
    float maxSpeed = 1.0f;  // m/s
    int layersToCheckCrawling = 0;  // what the stand-up ray hits
    void SetAnimation(ZombieAnimation newAnimation, const std::string& animName = "", bool forceChange = false);
    bool CanStandup() const;
    void BlockNun();
    void RecoverNun();

private:
    // Sets canSeePlayer for this tick and handles the driven doll.
    void Sight();
    void DollTest(MyController& doll, bool ghost);
    void ChaseStep();
    void Upkeep();
    Vector3 Feet() const;
    // Walks to a random point of `place`, asking for it by `kind`; stays put without one.
    void WanderIn(const PositionData* place, RandomPlaceType kind);
    void ArrivedAtHeardNoise();
    Vector3 SightOrigin() const;
    bool Dizzy() const { return secondaryState == NunState::ON_DIZZY; }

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
};
