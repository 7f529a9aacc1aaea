// How the nun moves: the move request and its path test, the agent's movement step, her speeds and
// animation, crawling through low passages and ladders. What she meets on her way is in ZombieDoors.cpp.
#include <cmath>

#include "ai/ZombieBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "ai/PositionsController.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "player/LadderBehaviour.h"
#include "platform/navigation/NavMeshLink.h"

namespace {

using S = ZombieBehaviour::NunState;
using A = ZombieBehaviour::ZombieAnimation;

constexpr float kStandHeight = 1.6f, kStandStep = 0.45f;           // capsule while standing, m
constexpr float kCrawlHeight = 0.4f, kCrawlStep = 0.15f;           // and while crawling, m
constexpr float kStandRadius = 0.3f, kCrawlRadius = 0.2f;          // a capsule is at least twice its radius tall, m
constexpr float kCeilingRay = 1.0f;    // m
constexpr float kCrawlRecheckFirst = 1.5f, kCrawlRecheck = 0.5f;  // s
constexpr float kLadderArrive = 0.2f;  // height from the ladder's end that ends the climb, m
constexpr float kLadderStepOff = 0.3f; // the end point lies this far past the ladder, m
constexpr float kHurrySpeed = 4.0f, kHurryBeyond = 10.0f;  // m/s, m

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

float ZombieBehaviour::SpeedOf(ZombieAnimation a) {
    switch (a) {
        case A::RUN:
        case A::RUN_GUM: return 2.4f;
        case A::WALK: return 1.6f;
        case A::CRAWL:
        case A::CLIMBING: return 1.0f;
        case A::WALK_FAST: return 2.0f;
        default: return -1.0f;
    }
}

ZombieBehaviour::Chase ZombieBehaviour::ChaseFor(int difficultyMode, bool burning) {
    if (!burning) {
        if (difficultyMode == static_cast<int>(Difficulty::EASY)) return {A::WALK, "walk", SpeedOf(A::WALK)};
        if (difficultyMode == static_cast<int>(Difficulty::NORMAL) || difficultyMode == static_cast<int>(Difficulty::GHOST))
            return {A::WALK_FAST, "walk_fast", SpeedOf(A::WALK_FAST)};
    }
    return {A::RUN, "run", SpeedOf(A::RUN)};
}

Vector3 ZombieBehaviour::Feet() const { return feetPosition(); }

void ZombieBehaviour::PlaceAt(const Vector3& centre) {
    const bool on = controller && controller->enabled();
    if (on) controller->SetEnabled(false);  // a teleport, not a walk
    SetSimulatedPosition(centre);
    if (on) controller->SetEnabled(true);
}

void ZombieBehaviour::PlaceFeetAt(const Vector3& feet) { PlaceAt(feet + (transform().position() - Feet())); }

// ---- the move request ----

void ZombieBehaviour::TryToSetTargetPosition(const Vector3& requested, NunState ds) {
    if (state == S::NONE || state == S::ATTACK || state == S::ON_DIZZY) return;
    Vector3 p = requested;
    // While she burns she tries one common place after another; the ruling caps the tries.
    for (int tries = 0;; ++tries) {
        if (moveRequests.size() == kHistoryLength) moveRequests.erase(moveRequests.begin());
        moveRequests.push_back({p, ds});
        if (IsWay(Feet(), p)) {
            lastRandomWayFailed = false;
            burningRetries = 0;
            // The agent reports one arrival per destination: a request for the point she last arrived at
            // goes a millimetre beside it, so that this arrival is reported too.
            destination = p == destination ? p + Vector3(1e-3f, 0, 0) : p;
            nextState = ds;
            needChange = true;
            SearchPath();
            return;
        }
        if (GetNearestPointToTarget(p) == Vector3::zero()) {
            if (ds == S::RANDOM_WAY) lastRandomWayFailed = true;
            ChangeState(S::IDLE, "no walkable point near the target");
            return;
        }
        if (ds == S::RANDOM_WAY) {
            lastRandomWayFailed = true;
            ChangeState(S::IDLE, "no way to the wander point");
        }
        if (state == S::START_BURN) {
            const PositionsController* places = PositionsController::instance;
            GameObject* next = places ? places->GetRandomAvailableComunPosition() : nullptr;
            if (!next || ++burningRetries >= maxBurningRetries) {
                burningRetries = 0;
                ChangeState(S::IDLE, "no way anywhere while burning");
                return;
            }
            p = next->transform().position();
            ds = S::BURNING;
            continue;
        }
        if ((ds == S::FOLLOWING_PLAYER || ds == S::FOLLOWING_LAST_SEEN_POSITION || sawPlayerHiding) &&
            state != S::SEEN_PLAYER)
            return;  // she keeps her state and her old path
        ChangeState(S::IDLE, "no way to the target");
        return;
    }
}

bool ZombieBehaviour::IsWay(const Vector3& from, const Vector3& to) const {
    const NavMesh* mesh = NavigationSystem::CurrentMesh();
    if (!mesh) return false;
    const NavMesh::Hit a = mesh->NearestPoint(from, true), b = mesh->NearestPoint(to, true);
    if (!a.found || !b.found) return false;
    return mesh->IsPathPossible(a, b);
}

Vector3 ZombieBehaviour::GetNearestPointToTarget(const Vector3& p) const {
    const NavMesh* mesh = NavigationSystem::CurrentMesh();
    if (!mesh) return Vector3::zero();
    const NavMesh::Hit hit = mesh->NearestPoint(p, false);
    return hit.found && hit.walkable ? hit.position : Vector3::zero();
}

// ---- agent hooks ----

bool ZombieBehaviour::OnSearchRequested() { return !(onLadder && animState == A::CLIMBING); }

Vector3 ZombieBehaviour::LadderEnd() const {
    const NavMeshLink* link = currentLadder && currentLadder->nodelink ? currentLadder->nodelink->GetComponent<NavMeshLink>() : nullptr;
    Vector3 a = currentLadder->transform().position(), b = a;
    if (link) {
        a = link->startPoint();
        b = link->endPoint();
    }
    // Up, the upper end; down, the lower one.
    const Vector3& upper = a.y >= b.y ? a : b;
    const Vector3& lower = a.y >= b.y ? b : a;
    return (climbingUp ? upper : lower) + Flat(currentLadder->transform().forward()).normalized() * kLadderStepOff;
}

void ZombieBehaviour::OnMovementStep(Vector3& proposedPosition, Quaternion& proposedRotation) {
    const float dt = Time::fixedDeltaTime();
    if (state == S::DEAD || state == S::ON_DIZZY || state == S::ON_GUM_FEET) {
        proposedPosition = simulatedPosition();
        proposedRotation = transform().rotation();
        return;
    }
    // On the ladder she is carried straight along it, without her capsule (it would catch on the floor's
    // edge above). She climbs only while her path crosses the ladder's link, not whenever she passes
    // through the ladder's volume.
    if (onLadder && currentLadder && (traversingLink() || animState == A::CLIMBING)) {
        const Vector3 t = steeringTarget(), feet = Feet();
        canMove = true;
        directionY = t.y < feet.y ? -1.0f : 1.0f;
        const bool wasUp = climbingUp;
        climbingUp = directionY > 0;
        const Vector3 end = LadderEnd();
        gravity = Vector3::zero();
        if (controller) controller->SetEnabled(false);
        Vector3 aim;
        if (std::fabs(feet.y - end.y) < kLadderArrive) {
            updateRotation = true;
            if (animState == A::CLIMBING) SetAnimation(Pursuing() ? A::RUN : A::WALK, "", true);
            aim = t;
        } else {
            const Vector3 forward = Flat(currentLadder->transform().forward());
            if (forward.sqrMagnitude() > 1e-6f) transform().SetRotation(Quaternion::LookRotation(forward));
            if (animState != A::CLIMBING || wasUp != climbingUp) SetAnimation(A::CLIMBING, "", true);
            aim = end;
            updateRotation = false;
        }
        proposedRotation = transform().rotation();
        const Vector3 way = aim - feet;
        const float step = maxSpeed * dt;
        proposedPosition = transform().position() + (way.magnitude() <= step ? way : way.normalized() * step);
        return;
    }
    if (riverForce != 0.0f) proposedPosition += Vector3::right() * (maxSpeed / 2) * dt;  // the river flows along world x
    if (gravity == Vector3::zero()) gravity = Physics::gravity();
    if (controller && !controller->enabled()) {
        // Off the ladder: the exit her capsule missed while it was off is taken now; inside the ladder's
        // volume still, its stay marks her on it again.
        controller->SetEnabled(true);
        onLadder = false;
    }
    updateRotation = true;
}

// ---- speeds and animation ----

void ZombieBehaviour::NormalizeSpeed() {
    const float s = SpeedOf(animState);
    if (s >= 0.0f) maxSpeed = s;
}

void ZombieBehaviour::UpdateSpeed() {
    if (state == S::CINEMATIC_POSITION) {
        maxSpeed = kCinematicSpeed;
        return;
    }
    if (!canSeePlayer && distanceToPlayer > kHurryBeyond && state == S::FOLLOWING_LAST_HEARD_POSITION) {
        maxSpeed = kHurrySpeed;
        return;
    }
    NormalizeSpeed();
}

void ZombieBehaviour::CrossFade(const std::string& clip, float fade) {
    if (anim) anim->CrossFade(clip, fade);
}

void ZombieBehaviour::PlaceModel(float localY) {
    if (nunModel) nunModel->transform().localPosition = Vector3(0, localY, 0);
}

void ZombieBehaviour::SetAnimation(ZombieAnimation newAnimation, const std::string& animName, bool forceChange) {
    if (!forceChange && (Crawling() || newAnimation == animState || onLadder)) return;
    std::string clip;
    if (newAnimation == A::RUN) {
        const Chase chase = ChaseFor(VariablesGlobales::difficultyMode, state == S::BURNING);
        animState = chase.animation;
        clip = chase.clip;
    } else {
        animState = newAnimation;
        switch (newAnimation) {
            case A::IDLE: clip = animName.empty() ? "idle" + std::to_string(Random::Range(1, 4)) : animName; break;
            case A::WALK: clip = "walk"; break;
            case A::WALK_FAST: clip = "walk_fast"; break;
            case A::LOOKING: clip = "look_around"; break;
            case A::IDLE_CRAWL:
            case A::CRAWL:
                PlaceModel(kModelCrawling);
                CrossFade(newAnimation == A::CRAWL ? "crawl" : "crawl_idle");
                UpdateStandUp(false, false);
                CancelInvoke("CheckCrawling");
                Invoke("CheckCrawling", kCrawlRecheckFirst, [this] { CheckCrawling(); });
                return;
            case A::CLIMBING:
                PlaceModel(kModelStanding);
                CrossFade(climbingUp ? "climb" : "climb_down", 0.5f);
                if (!standup && CanStandup()) UpdateStandUp(true, false);
                return;
            case A::GUM_FEET:
                PlaceModel(kModelStanding);
                CrossFade("gum_feet");
                return;
            case A::START_PRAY:
                if (startPrayPosition) {
                    PlaceFeetAt(startPrayPosition->transform().position());
                    transform().SetRotation(startPrayPosition->transform().rotation());
                }
                PlaceModel(kModelStanding);
                if (anim) anim->Play("start_room");
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("pray", transform().position());
                return;
            case A::LOOK_FIRE:
                PlaceModel(kModelStanding);
                CrossFade("look_fire", 0.2f);
                if (!standup && CanStandup()) UpdateStandUp(true, false);
                return;
            default: return;  // ATTACK, OPENING, RUN_GUM, NONE: only the state changes
        }
    }
    PlaceModel(kModelStanding);
    CrossFade(clip);
    if (!standup && CanStandup()) UpdateStandUp(true, false);
}

// ---- crawling ----

void ZombieBehaviour::CheckNeedCrawl(float distance) {
    if (specialBehaviour == SpecialBehaviour::NO_CRAWL || animState == A::CRAWL) return;
    const Vector3 from = Feet() + Vector3::up();
    const Vector3 direction = (transform().forward() - Vector3::up()).normalized();
    RaycastHit hit;
    if (Physics::Raycast(from, direction, hit, distance, layersToCheckCrawlEntrance, QueryTriggerInteraction::Collide) &&
        hit.collider && hit.collider->CompareTag("CrawlEntrance"))
        SetAnimation(A::CRAWL, "", true);
}

bool ZombieBehaviour::CanStandup() const {
    if (specialBehaviour == SpecialBehaviour::DOG) return false;
    return !Physics::Raycast(Feet() + Vector3::up() * 0.05f, Vector3::up(), kCeilingRay, layersToCheckCrawling,
                             QueryTriggerInteraction::Ignore);
}

void ZombieBehaviour::CheckCrawling() {
    if (specialBehaviour == SpecialBehaviour::DOG) return;
    if (!CanStandup()) {
        CancelInvoke("CheckCrawling");
        Invoke("CheckCrawling", kCrawlRecheck, [this] { CheckCrawling(); });
        return;
    }
    SetAnimation(Pursuing() ? A::RUN : A::WALK, "", true);
}

// The capsule's stance. Forcing re-applies the capsule's size; she is moved only when her stance changes,
// and then so that her feet stay where they were (a forced crawl of a nun who already lies does not sink
// her into the floor).
void ZombieBehaviour::UpdateStandUp(bool set, bool force) {
    if (standup == set && !force) return;
    const bool changes = standup != set;
    standup = set;
    if (!controller) {
        if (changes) PlaceAt(transform().position() + Vector3::up() * ((set ? 1.0f : -1.0f) * (kStandHeight - kCrawlHeight) * 0.5f));
        return;
    }
    const Vector3 feet = Feet();
    controller->height = set ? kStandHeight : kCrawlHeight;
    controller->stepOffset = set ? kStandStep : kCrawlStep;
    controller->radius = set ? kStandRadius : kCrawlRadius;
    if (changes) PlaceFeetAt(feet);
}

void ZombieBehaviour::ForceStartCrawl() {
    SetAnimation(A::CRAWL, "", true);
    UpdateStandUp(false, true);
}

// ---- ladders ----

void ZombieBehaviour::OnEnterLadder(LadderBehaviour* ladder) {
    currentLadder = ladder;
    onLadder = true;
}

void ZombieBehaviour::OnEndLadder(LadderBehaviour*) {
    // Her capsule is off while she is carried up or down; the exit that switching it off reports is not hers.
    if (controller && !controller->enabled()) return;
    onLadder = false;
    gravity = Physics::gravity();
    updateRotation = true;
    if (specialBehaviour == SpecialBehaviour::DOG) ForceStartCrawl();
    else SetAnimation(Pursuing() ? A::RUN : A::WALK, "", true);
}
