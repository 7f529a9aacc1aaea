/*
 * Drives the hen with two coroutines: one decides every 0.5 to 1 s whether to cluck, wander or
 * turn from an obstacle, the other pulls it toward the nearest food every 1 to 2 s. Both send
 * their targets through TryToSetTargetPosition, which checks the navigation mesh and switches
 * between walking and idling. Gum suspends the decisions through the state alone, while being
 * taken or dying stops the coroutines. StartIA starts them again once the hen is put down, and
 * onHands shields it from gum, van, blast and fire.
 */
#include "ai/ChickenBehaviour.h"

#include "ai/ChickenTakeable.h"
#include "ai/NunSenses.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/TakeableObject.h"

namespace {
constexpr float kFade = 0.3f;  // clip cross-fade, seconds

// A rotation whose up is `normal`, facing as near the world's forward as the normal allows.
Quaternion UpAlong(const Vector3& normal) {
    // Takes from forward its part along the normal. On flat ground, normal (0, 1, 0), nothing is
    // removed and the result faces forward. If the normal is itself forward, the remainder is zero
    // and cannot be normalized, so right is used instead.
    Vector3 ahead = Vector3::forward() - normal * Vector3::Dot(Vector3::forward(), normal);
    if (ahead.magnitude() < 1e-4f) ahead = Vector3::right() - normal * Vector3::Dot(Vector3::right(), normal);
    return Quaternion::LookRotation(ahead.normalized(), normal);
}
}  // namespace

void ChickenBehaviour::Awake() {
    instance = this;
    controller_ = gameObject()->GetComponent<CharacterController>();
}

void ChickenBehaviour::Start() { StartCoroutine("DoingIA", DoingIA()); }

CharacterController* ChickenBehaviour::mController() const { return controller_; }

float ChickenBehaviour::GetDistanceBetween(const Vector3& a, const Vector3& b) {
    return NunSenses::FloorAwareDistance(a, b, NunSenses::kNunFloorPenalty);
}

// Every 0.5..1 s while the chicken is free.
Routine ChickenBehaviour::DoingIA() {
    co_await WaitForSeconds(kStartDelay);
    SetRunningState();
    // Started from here so that StartIA brings both loops back after StopAllCoroutines.
    StartCoroutine("CheckPathToHome", CheckPathToHome());
    for (;;) {
        IA();
        co_await WaitForSeconds(Random::Range(kDecisionMin, kDecisionMax));
    }
}

// Pulls the chicken toward its nearest food spot every 1..2 s.
Routine ChickenBehaviour::CheckPathToHome() {
    for (;;) {
        co_await WaitForSeconds(Random::Range(kHomingMin, kHomingMax));
        CheckNearestFood();
        // This replaces a wander target still being walked to, so the hen does not stray far while
        // a way to its food exists.
        if (foodPosition) TryToSetTargetPosition(foodPosition->transform().position(), true);
    }
}

void ChickenBehaviour::IA() {
    switch (_state) {
        case ChickenState::IDLE: {
            // A draw above 0.4 clucks, about 60% of idle decisions; the wander draw below passes
            // about 40% of the time.
            if (Random::value() > kNoiseDraw) Cluck();
            CheckNearestFood();
            const bool nearFood =
                foodPosition && GetDistanceBetween(transform().position(), foodPosition->transform().position()) < kNearFood;
            // Away from food with a way there, it stays put and leaves the walk to
            // CheckPathToHome. It wanders when already near food, or when no way was found.
            if ((nearFood || !isWayHome) && Random::value() > kWanderDraw) TryToGoRandomPoint();
            break;
        }
        case ChickenState::RUNNING:
            // While walking, a new point is chosen only if something stands close ahead. Stuck in
            // gum, the hen falls to the default and does nothing.
            if (!IsWayInDirection()) TryToGoRandomPoint();
            break;
        default: break;
    }
}

void ChickenBehaviour::CheckNearestFood() {
    GameObject* best = nullptr;
    float bestDistance = 0;
    for (const Ref<GameObject>& food : foodPositions) {
        if (!food) continue;
        const float d = GetDistanceBetween(transform().position(), food->transform().position());
        // Missing entries are skipped and a tie keeps the earlier spot. With no food left the home
        // position is the goal, and that may be unset too.
        if (!best || d < bestDistance) {
            best = food.get();
            bestDistance = d;
        }
    }
    foodPosition = best ? Ref<GameObject>(best) : homePosition;
}

bool ChickenBehaviour::IsWayInDirection() const {
    const Vector3 raise(0, kWayRayRaise, 0);
    const Vector3 from = transform().position() + raise;
    // The raise cancels out of the direction; it serves to lift the ray 0.3 m so that it does not
    // graze the floor. A steering target at the hen's own position gives no direction and counts
    // as clear.
    Vector3 dir = steeringTarget() + raise - from;
    if (dir.magnitude() < 1e-5f) return true;
    return !Physics::Raycast(from, dir.normalized(), kWayRayLength, layersToCheckWay);
}

void ChickenBehaviour::TryToGoRandomPoint() {
    // A uniform point of the unit disc, by rejection from its square.
    float x = 0, z = 0;
    // (0.6, 0.6) gives 0.72 and is kept, (0.8, 0.8) gives 1.28 and is drawn again. With a scale of
    // 2 the kept point lies 1.2 m off on each axis, and no target is more than 3 m away.
    do {
        x = Random::Range(-1.0f, 1.0f);
        z = Random::Range(-1.0f, 1.0f);
    } while (x * x + z * z > 1.0f);
    const float scale = Random::Range(kRandomMin, kRandomMax);
    currentTarget = transform().position() + Vector3(x * scale, 0, z * scale);
    TryToSetTargetPosition(currentTarget, false);
}

bool ChickenBehaviour::IsWay(const Vector3& from, const Vector3& to) const {
    const NavMesh* mesh = NavigationSystem::CurrentMesh();
    // Without a mesh every way counts as open; with one, both ends must be found on it and be
    // connected.
    if (!mesh) return true;
    const NavMesh::Hit a = mesh->NearestPoint(from, true), b = mesh->NearestPoint(to, true);
    if (!a.found || !b.found) return false;
    return mesh->IsPathPossible(a, b);
}

void ChickenBehaviour::TryToSetTargetPosition(const Vector3& p, bool home) {
    // Refused while stuck or carried, since SetRunningState would set canMove and overwrite the
    // GUM state.
    if (_state == ChickenState::GUM || onHands) return;
    if (!IsWay(feetPosition(), p)) {
        // A wander point out of reach ends in idling. For a homing target an idle hen keeps its
        // clip, and isWayHome turns false so that IA lets it wander in search of another place.
        if (!home) {
            SetIdleState("");
        } else {
            if (_state == ChickenState::RUNNING) SetIdleState("");
            isWayHome = false;
        }
        return;
    }
    if (home) isWayHome = true;
    destination = p;
    SetRunningState();
}

void ChickenBehaviour::SetRunningState() {
    canMove = true;
    _state = ChickenState::RUNNING;
    maxSpeed = kRunSpeed;
    Fade("walk");
}

void ChickenBehaviour::SetIdleState(const std::string& clip) {
    canMove = false;
    _state = ChickenState::IDLE;
    // An empty name draws one of the numbered idle clips; OnTakeChicken passes a name because it
    // wants a fixed pose.
    Fade(clip.empty() ? "idle" + std::to_string(Random::Range(1, 3)) : clip);
}

void ChickenBehaviour::OnTargetReached() {
    if (onHands || _state == ChickenState::GUM) return;
    SetIdleState("");
}

void ChickenBehaviour::OnBeHitByGum() {
    if (onHands) return;
    if (gumObject) gumObject->SetActive(true);
    _state = ChickenState::GUM;
    canMove = false;
    Fade("has_gum");
    // The loops keep running meanwhile but find the GUM state and do nothing, so QuitGum need only
    // return to idle for decisions to resume.
    Invoke("QuitGum", kGumTime, [this] { QuitGum(); });
}

void ChickenBehaviour::QuitGum() {
    if (gumObject) gumObject->SetActive(false);
    SetIdleState("");
}

void ChickenBehaviour::OnTakeChicken() {
    if (_state == ChickenState::GUM) {
        // Otherwise QuitGum would fire in the player's hands and change the pose there.
        CancelInvoke("QuitGum");
        if (gumObject) gumObject->SetActive(false);
    }
    Cluck();
    SetIdleState("idle1");
    // Ends both loops, so no decision moves a carried hen; ChickenTakeable restarts them on
    // release.
    StopAllCoroutines();
    onHands = true;
}

void ChickenBehaviour::StartIA() { StartCoroutine("DoingIA", DoingIA()); }

void ChickenBehaviour::OnSetInMachine() {
    Cluck();
    Fade("idle1");
}

void ChickenBehaviour::EatInMachine() { Fade("eat"); }

void ChickenBehaviour::Die() {
    StopAllCoroutines();
    CancelInvoke();
    _state = ChickenState::DIED;
    if (anim) anim->Stop();
    canMove = false;
    if (auto* takeable = gameObject()->GetComponent<ChickenTakeable>()) takeable->interactuable = false;
}

void ChickenBehaviour::Crunch() {
    if (_state == ChickenState::DIED || onHands) return;
    // Die cancels all timers, so it must come before the Invoke below or the blood would not
    // appear.
    Die();
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DAtPoint("crunch_chicken", transform().position());
    Invoke("CrunchDelayed", 0.1f, [this] { CrunchDelayed(); });
}

void ChickenBehaviour::CrunchDelayed() {
    RaycastHit hit;
    // The stain keeps its own x and z and takes the ground's height plus 0.03 m, so ground at 1.20
    // puts it at 1.23, tilted to the slope. With no ground below, neither blood nor particles
    // show, but the body is still hidden.
    if (Physics::Raycast(transform().position(), Vector3::down(), hit, Physics::kInfinity, wall)) {
        if (blood) {
            blood->SetActive(true);
            const Vector3 at = blood->transform().position();
            blood->transform().SetPosition({at.x, hit.point.y + kBloodLift, at.z});
            blood->transform().SetRotation(UpAlong(hit.normal));
        }
        if (particles) particles->SetActive(true);
    }
    if (controller_) controller_->SetEnabled(false);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject()->SetActive(false);
}

void ChickenBehaviour::TryExplodeChicken(const Vector3& position) {
    if (_state == ChickenState::DIED || onHands) return;
    // Strictly under 2 m, by the same floor-aware measure used for the food.
    if (GetDistanceBetween(position, transform().position()) < kBlastReach) Explode();
}

void ChickenBehaviour::BurnChicken() {
    if (onHands || _state == ChickenState::DIED) return;
    Explode();
}

void ChickenBehaviour::Explode() {
    Die();
    if (particles) {
        particles->SetActive(true);
        if (particles->transform().childCount() > 0) particles->transform().GetChild(0)->gameObject()->SetActive(false);
    }
    if (controller_) controller_->SetEnabled(false);
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject()->SetActive(false);
    if (grilled_chicken) {
        // Detached with its world pose kept, so it stays where the hen was and no longer depends
        // on it.
        grilled_chicken->transform().SetParent(nullptr, true);
        grilled_chicken->gameObject()->SetActive(true);
    }
}

void ChickenBehaviour::Fade(const std::string& clip) {
    if (anim) anim->CrossFade(clip, kFade);
}

void ChickenBehaviour::Cluck() {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DFollowTransform("chicken_noise", transform());
}
