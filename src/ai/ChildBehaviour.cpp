// The child's life as an agent: its start, the decision loop, walking and sidestepping, doors, the watch for
// the nun and its death. What it does on arrival is in ChildTasks.cpp.
#include "ai/ChildBehaviour.h"

#include <cmath>

#include "ai/BlueChildBehaviour.h"
#include "ai/CestaChildBehaviour.h"
#include "ai/NunsManager.h"
#include "ai/SecretChildBehaviour.h"
#include "ai/TendereteBehaviour.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/BalloonBehaviour.h"
#include "level/FregaderoBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "level/PlanchaBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace {

using State = ChildBehaviour::ChildState;
using Task = ChildBehaviour::ChildTask;

// The child component of what a ray hit: only a collider tagged "Child" counts.
ChildBehaviour* ChildOf(Collider* c) {
    if (!c || !c->gameObject()->CompareTag("Child")) return nullptr;
    // Ragdoll bones carry the "Child" tag too, so the component is looked for up the hierarchy
    // from the collider that was hit.
    return c->gameObject()->GetComponentInParent<ChildBehaviour>();
}

}  // namespace

// Changes the target and the agent's destination together. A null place is remembered as the
// target, but the agent keeps its previous destination and arrival is not rearmed.
void ChildBehaviour::SetLastHome(GameObject* place) {
    lastHome_ = place;
    if (!place) return;
    // Sent again to the place it last reached (an ironer at the clean basket when the escape starts), it
    // arrives there again.
    destination = place->transform().position();
    RearmTargetReached();
}

CharacterController* ChildBehaviour::mController() const { return gameObject()->GetComponent<CharacterController>(); }

void ChildBehaviour::Log(const std::string& line) const {
    if (debug) Log::Debug("ChildBehaviour", gameObject()->name + ": " + line);
}

void ChildBehaviour::CrossFade(const std::string& clip) {
    if (anim) anim->CrossFade(clip);
}

void ChildBehaviour::Idle() { CrossFade(idle_animation); }

void ChildBehaviour::PlayIdleOfQueue() {
    if (idle_animations.empty()) return Idle();
    // The vector's size is passed as the upper bound, so this relies on the integer Range leaving
    // that bound out.
    CrossFade(idle_animations[static_cast<size_t>(Random::Range(0, static_cast<int>(idle_animations.size())))]);
}

float ChildBehaviour::ClipLength(const std::string& clip) const {
    const AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
    return c ? c->length : 0.0f;
}

// Gives the seconds that a whole number of loops lasts. With 5 and 8, a draw of 6.4 floors to 6,
// so a 2 s clip yields 12 s. A missing clip has length 0 and yields no wait at all.
float ChildBehaviour::Loops(const std::string& clip, int from, int to) const {
    return ClipLength(clip) * std::floor(Random::Range(static_cast<float>(from), static_cast<float>(to)));
}

// The flag and the basket change together because OnPathComplete, WaitInQueue and OpeningDoor
// choose the carrying clips by the flag alone.
void ChildBehaviour::Drop() {
    carryingSomething = false;
    if (cesta) cesta->DisableCesta();
}

void ChildBehaviour::Awake() {
    if (!specialChild && !blueChild) instance = this;
    // This switches on the whole log channel; the Log method still filters by each child's own
    // debug flag.
    if (debug) Log::SetEnabled("ChildBehaviour", true);
    canSearch = false;
    // The child stands still until DoingIA allows path searches and the first completed path
    // allows movement.
    canMove = false;
}

// Puts the child at the start of its task. Sleeping, home, crafting and idle children return early
// and never reach DoingIA here; a later GoToBalloon starts the loop for them. The others get a
// first place to walk to, and a task without a case of its own uses the currentHome it already
// has.
void ChildBehaviour::Start() {
    switch (task) {
        case Task::SLEEP:
            // The capsule is off while the child lies in bed; GoToBalloonDelayed turns it on again
            // after moving the child to its waking place.
            if (CharacterController* c = mController()) c->SetEnabled(false);
            if (sleepingPosition) {
                transform().SetPosition(sleepingPosition->transform().position());
                transform().SetRotation(sleepingPosition->transform().rotation());
                // The agent keeps a position of its own, so it has to be told about a direct move
                // of the transform.
                SetSimulatedPosition(transform().position());
            }
            if (anim) anim->Play("sleep_loop");
            return;
        case Task::LAVAR:
            if (fregaderoAsignado) fregaderoPosition = fregaderoAsignado->taskPosition;
            currentHome = cestoSucioPosition;
            break;
        case Task::PLANCHAR:
            if (planchaAsignada) planchaPosition = planchaAsignada->taskPosition;
            if (TendereteBehaviour* line = TendereteBehaviour::instance) tenderetePosition = line->GetClothPosition();
            // Without a clothes line, or a free place on it, the ironer starts with no home.
            currentHome = tenderetePosition ? tenderetePosition->taskPosition : Ref<GameObject>();
            break;
        case Task::ELEVATOR: currentHome = elevatorPosition; break;
        case Task::SECRET: currentHome = vaterSitPosition; break;
        case Task::HOME:
            if (anim) anim->Play("idle_think");
            return;
        case Task::CRAFT:
            if (crafterSitPosition) {
                transform().SetPosition(crafterSitPosition->transform().position());
                SetSimulatedPosition(transform().position());
            }
            if (anim) anim->Play("idle_sit_crafter");
            return;
        case Task::NONE: return;
        default: break;
    }
    SetLastHome(currentHome.get());
    StartCoroutine("DoingIA", DoingIA());
}

// Awaiting IA keeps passes from overlapping: the next one begins only after the last has finished
// and the rest is over. The door check comes between passes, and only for the two tasks named
// there.
Routine ChildBehaviour::DoingIA() {
    co_await WaitForSeconds(0.1f);
    canSearch = true;
    state = State::RUNNING;
    needChange = true;
    // A child already standing at its place when the loop starts (an ironer at the clean basket when the
    // escape begins) arrives there now.
    RearmTargetReached();
    for (;;) {
        co_await StartCoroutine("IA", IA());
        co_await WaitForSeconds(kLoopRest);
        if (task == Task::SECRET || task == Task::GO_TO_BALLOON) CheckDoorInFront();
    }
}

// Sets currentHome, which queueing children compare, as well as the walking target. It doesn't
// allow movement itself: needChange makes the next completed path do that in OnPathComplete.
void ChildBehaviour::SendTo(GameObject* place) {
    currentHome = place;
    SetLastHome(place);
    state = State::RUNNING;
    canSearch = true;
    needChange = true;
}

void ChildBehaviour::OnPathComplete(const NavPath& path) {
    // needChange lets one path per departure through. Later searches on the same walk stop here,
    // so they neither restart the clip nor overwrite the speed set by the step events. An empty
    // path leaves the flag set, and the next result gets its chance.
    if (state != State::RUNNING || !needChange || path.corners.empty()) return;
    // The blue child at the van's wheel stays in his seat.
    if (blueChild && BlueChildBehaviour::instance && BlueChildBehaviour::instance->onCar) return;
    needChange = false;
    canSearch = true;
    canMove = true;
    // OnTargetReached left the speed at 0, so it has to be restored for the new walk.
    maxSpeed = walkSpeed;
    if (carryingSomething) {
        if (anim) anim->Play("walk_carry_events");
        if (cesta) cesta->EnableCesta(wearingClothType);
    } else {
        CrossFade(walk_animation);
        if (cesta) cesta->DisableCesta();
    }
}

void ChildBehaviour::OnTargetReached() {
    // An arrival while queueing is ignored, which is why CheckWayInPath rearms it when the queue
    // clears.
    if (state != State::RUNNING) return;
    maxSpeed = 0.0f;
    state = State::ON_TASK;
    canSearch = false;
}

// Adds the sideways part of avoidance to the agent's own step. Once avoidance ends it clears the
// chosen side and restores the normal turning speed, so the next obstacle gets a fresh choice.
void ChildBehaviour::OnMovementStep(Vector3& proposedPosition, Quaternion&) {
    if (!avoidObstacle) {
        moveToSide = 0.0f;
        rotationSpeed = 180.0f;
        return;
    }
    if (moveToSide == 0.0f) return;
    // Slow turning keeps the body's heading, and with it the direction of right(), nearly steady
    // during the sidestep.
    rotationSpeed = 5.0f;
    const Vector3 velocity = transform().right() * moveToSide * kSidestepSpeed * Time::deltaTime();
    CharacterController* c = mController();
    if (c && c->enabled()) c->SimpleMove(velocity);
    else proposedPosition += velocity * Time::deltaTime();
}

float ChildBehaviour::GetDistanceBetween(const Vector3& from, const Vector3& to) {
    // From (0, 0, 0) to (3, 0.5, 4) the result is 5, as the height is ignored. With y at 2 it is
    // about 5.39 + 2 = 7.39, so a place on another floor ranks as farther than its straight line.
    if (std::fabs(from.y - to.y) > kAcrossFloors) return Vector3::Distance(from, to) + 2.0f;
    return Vector3::Distance(Vector3(from.x, 0, from.z), Vector3(to.x, 0, to.z));
}

// The sign of d picks the side: 1 is the child's right, -1 its left. True means that the ray met
// nothing on the way layers.
bool ChildBehaviour::IsWayToSide(float d) const {
    return !Physics::Raycast(transform().position(), transform().right() * d, kSideRay, layersToCheckWay,
                             QueryTriggerInteraction::Ignore);
}

void ChildBehaviour::RandomSidestep() {
    moveToSide = Random::value() > 0.5f ? 1.0f : -1.0f;
    if (!IsWayToSide(moveToSide)) moveToSide = -moveToSide;
    avoidObstacle = true;
}

// Stops both searching and moving. The way out is a later CheckWayInPath that finds the ray clear,
// so that check has to keep running while the child queues.
void ChildBehaviour::WaitInQueue() {
    state = State::QUEUE;
    if (carryingSomething) CrossFade("idle_carry");
    else PlayIdleOfQueue();
    Log("Esperar en cola");
    canSearch = false;
    canMove = false;
}

// Casts a short ray towards the next corner of the path and decides between walking on,
// sidestepping and queueing. What was hit decides: another child is judged by its state and its
// home, anything else by its tag.
void ChildBehaviour::CheckWayInPath() {
    const Vector3 from = transform().position() - Vector3(0, 0.5f, 0);
    Vector3 ahead = steeringTarget();
    // Levelling the target keeps the ray horizontal, so a corner on a slope or stair doesn't tip
    // it into the floor.
    ahead.y = from.y;
    RaycastHit hit;
    const Vector3 dir = ahead - from;
    // A corner right at the child's position gives no direction to normalise and counts as a clear
    // way.
    const bool blocked = dir.sqrMagnitude() > 1e-8f &&
                         Physics::Raycast(from, dir.normalized(), hit, kWayRay, layersToCheckWay, QueryTriggerInteraction::Ignore);
    if (!blocked) {
        if (state == State::QUEUE) {
            state = State::RUNNING;
            // WaitInQueue turned movement off, and OnPathComplete turns it on again only when
            // needChange is set. Searching must be allowed too, or no path would come.
            needChange = true;
            canSearch = true;
            // It may have come within reach of its place while it queued: it arrives once it walks again.
            RearmTargetReached();
            Log("vuelve a retomar su camino, tras estar en cola");
        }
        avoidObstacle = false;
        return;
    }
    if (ChildBehaviour* other = ChildOf(hit.collider); other && other != this) {
        const bool sameHome = other->currentHome.get() == currentHome.get();
        switch (other->state) {
            case State::RUNNING:
                avoidObstacle = true;
                if (other->moveToSide != 0.0f) moveToSide = -other->moveToSide;
                else moveToSide = Random::value() > 0.5f ? 1.0f : -1.0f;
                if (!IsWayToSide(moveToSide)) moveToSide = -moveToSide;
                return;
            case State::ON_TASK:
                // A child working at the shared place will leave it, so waiting is right; one busy
                // at another place would block the way for its whole task, so it is passed.
                if (sameHome) {
                    Log("tiene un niño delante en una tarea en la misma direccion, esperar su turno...");
                    avoidObstacle = false;
                    return WaitInQueue();
                }
                Log("tiene un niño delante en tarea, pero en otra direccion, tiene que esquivarlo");
                return RandomSidestep();
            case State::QUEUE:
                // Behind a queued child bound for the same place it waits its turn. Two children on their way
                // to the balloon but bound for different places (one to its sewing spot, one still to the
                // basket) would wait for each other for ever: it steps round instead.
                if (sameHome) {
                    Log("tiene un niño delante en la misma direccion");
                    avoidObstacle = false;
                    return WaitInQueue();
                }
                Log("tiene un niño delante en otra direccion");
                return RandomSidestep();
            // Covers the remaining states, such as DEAD or IDLE. A side already chosen is kept, so
            // the child doesn't swing left and right from pass to pass.
            default:
                avoidObstacle = true;
                if (moveToSide == 0.0f) {
                    moveToSide = Random::value() > 0.5f ? 1.0f : -1.0f;
                    if (!IsWayToSide(moveToSide)) moveToSide = -moveToSide;
                }
                return;
        }
    }
    GameObject* thing = hit.collider->gameObject();
    if (thing->CompareTag("Player")) return RandomSidestep();
    // The blue child is exempt from queueing at a car; for him the next test leaves the current
    // movement as it is.
    if (thing->CompareTag("GarageDoor") || (thing->CompareTag("Car") && !blueChild)) {
        avoidObstacle = false;
        return WaitInQueue();
    }
    if (thing->CompareTag("Car")) return;
    if (thing->CompareTag("Touchable")) {
        auto* door = thing->GetComponent<OpenCloseBehaviour>();
        // Only a door held by the machine code makes the child queue. Other touchable things leave
        // its state alone, and an ordinary closed door is the business of CheckDoorInFront.
        if (door && door->state == OpenCloseBehaviour::openState::CLOSED_BY_MACHINE_CODE) {
            avoidObstacle = false;
            WaitInQueue();
        }
        return;
    }
    RandomSidestep();
}

// Looks along the body's heading, not towards the next corner. Only a door that is plainly CLOSED
// qualifies, and openingDoor keeps a second OpeningDoor from starting while one is under way.
void ChildBehaviour::CheckDoorInFront() {
    RaycastHit hit;
    if (!Physics::Raycast(transform().position(), transform().forward(), hit, kDoorRay, layersToCheckDoors,
                          QueryTriggerInteraction::Ignore))
        return;
    auto* door = hit.collider->gameObject()->GetComponent<OpenCloseBehaviour>();
    if (!door || door->type != OpenCloseBehaviour::objectType::DOOR || door->state != OpenCloseBehaviour::openState::CLOSED ||
        openingDoor)
        return;
    lastDoor = door;
    openingDoor = true;
    StartCoroutine("OpeningDoor", OpeningDoor());
}

// The child pauses for half a second in a standing clip that matches its load, then resumes its
// walk as it touches the door.
Routine ChildBehaviour::OpeningDoor() {
    canMove = false;
    CrossFade(carryingSomething ? "idle_carry" : idle_animation);
    co_await WaitForSeconds(0.5f);
    CrossFade(carryingSomething ? "walk_carry_events" : walk_animation);
    canMove = true;
    // The door is held by reference across the wait, so it is tested again before use.
    if (lastDoor) lastDoor->Touched(false, true, nullptr);
    openingDoor = false;
}

void ChildBehaviour::OnOutside() {
    if (outside_) return;
    outside_ = true;
    StartCoroutine("CheckCanSeeNun", CheckCanSeeNun());
}

// Looks once a second. The distance includes the 2 m penalty for another floor, so a nun there is
// considered only within 13 m in a straight line. When she is in sight, the nun is told to follow
// this child.
Routine ChildBehaviour::CheckCanSeeNun() {
    for (;;) {
        ZombieBehaviour* nun = NunsManager::MainNun();
        if (!nun || nun->state == ZombieBehaviour::NunState::DEAD) canSeeNun = false;
        else if (GetDistanceBetween(nun->transform().position(), transform().position()) < kSightReach) {
            if (CanSeeNun()) nun->StartFollowingChild(this);
        } else {
            canSeeNun = false;
        }
        co_await WaitForSeconds(1.0f);
    }
}

bool ChildBehaviour::CanSeeNun() {
    ZombieBehaviour* nun = NunsManager::MainNun();
    // Cleared first, so a missing nun or a ray that hits nothing counts as unseen. The nearest hit
    // decides: a wall before her gives false.
    canSeeNun = false;
    if (!nun) return false;
    const Vector3 eyes = nun->eyesTrans ? nun->eyesTrans->transform().position() : nun->transform().position();
    const Vector3 from = transform().position() + Vector3(0, 0.6f, 0);
    const Vector3 dir = eyes - (transform().position() + Vector3(0, 0.7f, 0));
    RaycastHit hit;
    if (dir.sqrMagnitude() > 1e-8f &&
        Physics::Raycast(from, dir.normalized(), hit, kSightReach, layersToCheckifSeeNun, QueryTriggerInteraction::Ignore))
        canSeeNun = hit.collider->gameObject()->CompareTag("Nun");
    return canSeeNun;
}

void ChildBehaviour::GoToBalloon() { StartCoroutine("GoToBalloonDelayed", GoToBalloonDelayed()); }

// Ends the current task and restarts the loop as a balloon walk. A sleeping child first waits 5 to
// 7 s and is moved to its waking place before its capsule comes on.
Routine ChildBehaviour::GoToBalloonDelayed() {
    currentHome = cestoLimpioPosition;
    CancelCurrentPathRequest();
    if (task == Task::SLEEP) {
        co_await WaitForSeconds(Random::Range(5.0f, 7.0f));
        if (awakePosition) {
            transform().SetPosition(awakePosition->transform().position());
            SetSimulatedPosition(transform().position());
        }
        if (CharacterController* c = mController()) c->SetEnabled(true);
    }
    // Everything the child was doing ends here; the new loop starts after this routine's last step.
    StopCoroutine("DoingIA");
    StopCoroutine("IA");
    StopCoroutine("OpeningDoor");
    StopCoroutine("CheckCanSeeNun");
    CancelInvoke();
    // The task routine was stopped midway and can no longer put its tool away, so sponge and iron
    // are hidden here.
    if (esponjaUsar) esponjaUsar->SetActive(false);
    if (planchaUsar) planchaUsar->SetActive(false);
    // A slide still running towards a sink or seat would go on pulling the child off its new path.
    Tweens::Kill(&transform());
    task = Task::GO_TO_BALLOON;
    SetLastHome(currentHome.get());
    state = State::RUNNING;
    canSearch = true;
    needChange = true;
    StartCoroutine("DoingIA", DoingIA());
}

void ChildBehaviour::EnterBalloon() {
    if (dead()) return;
    StartCoroutine("StandUpToGoBalloon", StandUpToGoBalloon());
}

// The special child is handed over to its own behaviour. Others who are not walking wait 1 to 3 s,
// so a group doesn't rise in step, then play two clips to their full length before being sent to a
// seat. If there is no balloon or no seat, the task changes but the child is sent nowhere.
Routine ChildBehaviour::StandUpToGoBalloon() {
    if (specialChild) {
        if (SpecialChildBehaviour* special = SpecialChildBehaviour::instance.get()) special->EnterBalloon();
        co_return;
    }
    if (state != State::RUNNING) {
        co_await WaitForSeconds(Random::Range(1.0f, 3.0f));
        if (anim) anim->Play("sit_to_crawl");
        co_await WaitForSeconds(ClipLength("sit_to_crawl"));
        if (anim) anim->Play("crawl_to_standup");
        co_await WaitForSeconds(ClipLength("crawl_to_standup"));
        if (anim) anim->Play(idle_animation);
    }
    task = Task::GO_TO_BALLOON;
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    insideBalloonPosition = balloon ? balloon->GetInsidePosition() : nullptr;
    if (insideBalloonPosition) SendTo(insideBalloonPosition.get());
}

// The capsule and the agent are switched off before parenting, so that from then on only the
// balloon's anchor carries the child.
void ChildBehaviour::BecomePassenger() {
    if (CharacterController* c = mController()) c->SetEnabled(false);
    canSearch = false;
    canMove = false;
    if (BalloonBehaviour* balloon = BalloonBehaviour::instance)
        if (Transform* anchor = balloon->PassengerAnchor()) transform().SetParent(anchor, true);
}

void ChildBehaviour::StartNunAttack() {
    underAttack = true;
    // The attack is noted in any state, but only a walking or queueing child turns to face her;
    // one at work keeps its pose.
    if (state != State::RUNNING && state != State::QUEUE) return;
    ZombieBehaviour* nun = NunsManager::MainNun();
    if (!nun) return;
    Vector3 to = nun->transform().position();
    // Taking the child's own height makes the turn pure yaw, without leaning up or down.
    to.y = transform().position().y;
    const Vector3 look = to - transform().position();
    if (look.sqrMagnitude() > 1e-8f) transform().SetRotation(Quaternion::LookRotation(look.normalized()));
}

void ChildBehaviour::OnBurnt() {
    // An active fire object means the child is already burning, so further flames don't schedule a
    // second scream and death.
    if (dead() || (fireBody && fireBody->activeSelf())) return;
    if (fireBody) {
        fireBody->SetActive(true);
        if (auto* flames = fireBody->GetComponent<ParticleSystem>()) flames->Play(true);
    }
    Invoke("ScreamDelayed", 2.0f, [this] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("kid_scream", transform().position());
    });
    Invoke("DieByFire", 3.0f, [this] { StartRagDoll(Vector3::zero()); });
}

// Also cancels delayed calls: a burning child killed by something else in the meantime neither
// screams nor dies a second time.
void ChildBehaviour::StopEverything() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSoundsOfTransform(transform());
    Tweens::Kill(&transform());
    canSearch = false;
    canMove = false;
    StopAllCoroutines();
    CancelInvoke();
}

void ChildBehaviour::StartRagDoll(const Vector3& blast) {
    StopEverything();
    state = State::DEAD;
    // A clip still playing would go on posing the bones against the physics.
    if (anim) anim->Stop();
    if (CharacterController* c = mController()) c->SetEnabled(false);
    for (RagDollElement& bone : ragDollElements) {
        if (!bone.rb) continue;
        // Must come before the blast, since a kinematic body ignores forces.
        bone.rb->isKinematic = false;
        if (Collider* c = bone.rb->gameObject()->GetComponent<Collider>()) c->SetEnabled(true);
        if (blast != Vector3::zero()) bone.rb->AddExplosionForce(kBlast, blast, kBlastRadius, kBlastLift, ForceMode::Impulse);
    }
}

// Inactive children are included, and the list is emptied first, so a repeated call doesn't double
// the bones. Each entry also records the bone's local position and angles at this moment.
void ChildBehaviour::GetRagDollElements() {
    ragDollElements.clear();
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>(true)) {
        Log::Debug("ChildBehaviour", "se ha encontrado: " + rb->gameObject()->name);
        rb->gameObject()->tag = "Child";
        rb->isKinematic = true;
        if (Collider* c = rb->gameObject()->GetComponent<Collider>()) c->SetEnabled(false);
        RagDollElement bone{rb, rb->transform().localPosition, rb->transform().localEulerAngles()};
        ragDollElements.push_back(bone);
    }
}
