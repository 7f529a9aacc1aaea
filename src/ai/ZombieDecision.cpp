// The nun's decision tick: what she does with what she sees, every 0.2 s.
#include "ai/ChildBehaviour.h"
#include "ai/NunSenses.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "screens/TutorialController.h"

namespace {

constexpr float kFirstTickDelay = 0.25f;      // s after her senses start
constexpr float kScreamAfterUnseen = 10.0f;   // s without a sighting before a face-to-face stops her
constexpr float kScreamBeyond = 1.5f;       // a face-to-face closer than this is no surprise, m
constexpr float kNoticeBehind = 2.0f;         // she notices a player closer than this outside her view, m
constexpr float kGumFeetReach = 1.0f;         // stuck by gum, she still hits a player this close, m
constexpr float kNearTarget = 1.0f;           // m
constexpr float kUnstuckDelay = 1.0f;         // s
constexpr float kHeadway = 1.0f;              // she is under way once this far on within kHeldOffFor (she walks 1.6 m/s), m
constexpr float kHeldOffFor = 3.0f;           // without headway this long she gives her way up, s
constexpr float kCrawlEntranceReach = 1.0f;  // m
constexpr float kBlindChaseMin = 0.5f, kBlindChaseMax = 2.0f;  // s she keeps chasing blind

}  // namespace

using NunSenses::PlayerFeet;

Routine ZombieBehaviour::DoingIA() {
    co_await WaitForSeconds(kFirstTickDelay);
    for (;;) {
        if (secondaryState != NunState::ON_DIZZY && !TutorialController::IsOn()) IA();
        co_await WaitForSeconds(timeEachIAUpdate);
    }
}

// One decision tick.
void ZombieBehaviour::IA() {
    if (state == NunState::PRAYING || state == NunState::ATTACK || state == NunState::DEAD) return;
    distanceToPlayer = GetDistanceBetween(PlayerFeet(), Feet());
    UpdateSpeed();
    if (state != NunState::LOOKING_DOLL && state != NunState::ON_DIZZY && state != NunState::ON_GUM_FEET &&
        state != NunState::START_BURN)
        CheckDoorInFront();
    if (animState != ZombieAnimation::CRAWL && state != NunState::ON_GUM_FEET) CheckNeedCrawl(kCrawlEntranceReach);
    Sight();
    if (!ghostMode) {
        if (state == NunState::ON_GUM_FEET) {
            if (canSeePlayer && distanceToPlayer < kGumFeetReach) AttackPlayer();
            return;
        }
        if (canSeePlayer && IsInFOV()) {
            if (state == NunState::SEEN_PLAYER) return;
            if (state == NunState::FOLLOWING_PLAYER) return ChaseStep();
            if (IsInPlayersFOV() && Time::time() - lastTimeSeenPlayer > kScreamAfterUnseen &&
                distanceToPlayer > kScreamBeyond)
                ChangeState(NunState::SEEN_PLAYER, "face to face");
            else if (distanceToPlayer > distanceToAttackPlayer)
                StartFollowingPlayer();
            else
                AttackPlayer();
        } else if (canSeePlayer && distanceToPlayer < kNoticeBehind) {  // the driven doll is never seen
            if (state == NunState::SEEN_PLAYER) return;
            if (state == NunState::FOLLOWING_PLAYER) return ChaseStep();
            StartFollowingPlayer();
        }
    }
    Upkeep();
}

void ZombieBehaviour::Upkeep() {
    switch (state) {
        case NunState::FOLLOWING_PLAYER: ChaseStep(); break;
        case NunState::FOLLOWING_LAST_HEARD_POSITION:
            if (GetDistanceBetween(targetPosition, Feet()) < kNearTarget && !IsInvoking("UnStuckFollowingNoisePosition"))
                Invoke("UnStuckFollowingNoisePosition", kUnstuckDelay, [this] { UnStuckFollowingNoisePosition(); });
            break;
        case NunState::FOLLOWING_LAST_SEEN_POSITION:
            // Held off her way to where she last saw him (an open door's leaf between), she takes it that she
            // lost him there rather than pressing on for ever.
            if (HeldOffHerWay()) OnTargetReached();
            break;
        case NunState::ON_GUM_FEET:
            if (!ghostMode && canSeePlayer && distanceToPlayer < kGumFeetReach) AttackPlayer();
            break;
        case NunState::RANDOM_WAY:
            // As with a noise: near the point but held off it (a child standing on it), she does not wait
            // there for ever.
            if (!openingDoor && GetDistanceBetween(destination, Feet()) < kNearTarget && !IsInvoking("UnStuckRandomWay"))
                Invoke("UnStuckRandomWay", kUnstuckDelay, [this] { UnStuckRandomWay(); });
            // Held off her way far from the point, she does not press there for ever either.
            else if (HeldOffHerWay()) OnTargetReached();
            break;
        case NunState::FOLLOWING_CHILD:
            lastImportantState = NunState::FOLLOWING_CHILD;
            if (lastChild) TryToSetTargetPosition(lastChild->transform().position(), NunState::FOLLOWING_CHILD);
            break;
        default: break;
    }
}

bool ZombieBehaviour::HeldOffHerWay() {
    const Vector3 feet = Feet();
    const bool walking = canMove && !openingDoor && !onLadder && hasPath();
    if (!walking || !(destination == headwayFor_) || Vector3::Distance(feet, headwayFrom_) > kHeadway) {
        headwayFrom_ = feet;
        headwayFor_ = destination;
        headwaySince_ = Time::time();
        return false;
    }
    return Time::time() - headwaySince_ > kHeldOffFor;
}

// A later wander may have begun meanwhile: only one still held near its point ends.
void ZombieBehaviour::UnStuckRandomWay() {
    if (state == NunState::RANDOM_WAY && !openingDoor && GetDistanceBetween(destination, Feet()) < kNearTarget)
        OnTargetReached();
}

// While she chases: strike when close, else keep after his feet (a chase request, which keeps her
// sighting fresh); blind, she follows his feet for 0.5 to 2 s after her last sighting, then gives up.
void ZombieBehaviour::ChaseStep() {
    if (canSeePlayer) {
        if (distanceToPlayer < distanceToAttackPlayer) AttackPlayer();
        else StartFollowingPlayer();
    } else {
        const float giveUpAfter = Random::Range(kBlindChaseMin, kBlindChaseMax);
        if (Time::time() - lastTimeSeenPlayer > giveUpAfter) StartFollowingLastSeenPosition(true);
        else TryToSetTargetPosition(PlayerFeet(), NunState::FOLLOWING_PLAYER);
    }
    if (IsInPlayersFOV()) OnPlayerSeenNun();
}

void ZombieBehaviour::StartFollowingPlayer() {
    lastTimeSeenPlayer = Time::time();
    if (state == NunState::ON_GUM_FEET || Dizzy()) return;
    targetPosition = PlayerFeet();
    TryToSetTargetPosition(targetPosition, NunState::FOLLOWING_PLAYER);
}

void ZombieBehaviour::StartFollowingLastSeenPosition(bool updatePlayerPosition) {
    if (state == NunState::ON_GUM_FEET || Dizzy()) return;
    if (updatePlayerPosition) targetPosition = PlayerFeet();
    TryToSetTargetPosition(targetPosition, NunState::FOLLOWING_LAST_SEEN_POSITION);
}

void ZombieBehaviour::StartFollowingChild(ChildBehaviour* child) {
    if (!child || state == NunState::ON_GUM_FEET || Dizzy()) return;
    lastChild = child;
    TryToSetTargetPosition(child->transform().position(), NunState::FOLLOWING_CHILD);
}

void ZombieBehaviour::StartFollowingLastSeenCustomPosition(const Vector3& p) {
    if (state == NunState::ON_GUM_FEET || Dizzy()) return;
    targetPosition = p;
    TryToSetTargetPosition(targetPosition, NunState::FOLLOWING_LAST_SEEN_POSITION);
}
