// The driver nun's life with the van (getting out and in), her decision loop and the background way check,
// her movement and the agent's hooks, her sight, the doors on her way, pushing, fire, blasts and death.
// What she does at each of her spots is in NunDriverWork.cpp.
#include "ai/NunDriverController.h"

#include <cmath>

#include "ai/DriverNunFigure.h"
#include "ai/NunPush.h"
#include "ai/NunSenses.h"
#include "ai/NunsManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/GarageTouchable.h"
#include "level/LaundryCarController.h"
#include "level/OpenCloseBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

namespace {

using S = NunDriverController::NunDriverState;

constexpr float kWayRayLift = 0.2f, kWayRayLength = 2.0f;    // m
constexpr float kDoorRayLift = 0.3f, kDoorRayLength = 2.0f;  // m
constexpr float kDoorReach = 1.0f;                           // she opens a door closer than this, m
constexpr float kSightLength = 10.0f, kEyesLowered = 0.2f;   // m
constexpr float kHornNoise = 40.0f;                          // m
constexpr float kBlastForce = 20.0f, kBlastRadius = 5.0f, kBlastLift = 3.0f;

}  // namespace

// ---- creation and the van ----

void NunDriverController::Awake() {
    instance = this;
    canSearch = canMove = false;
    if (auto* figure = gameObject()->GetComponent<DriverNunFigure>()) figure->Dress(*this);
    controller_ = gameObject()->GetComponent<CharacterController>();
    ParentToSeat();
    UpdateRagDollInfo();
}

void NunDriverController::Start() {
    // The agent starts searching when enabled; she waits seated until the van has arrived.
    canSearch = canMove = false;
}

void NunDriverController::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// Puts her on the van's seat at zero offset, on creation and again when she boards. Her capsule is
// off while she sits, so it cannot push against the van that carries her; ExitFromCar switches it
// back on. Without carParent she stays where she is but still counts as inside.
void NunDriverController::ParentToSeat() {
    if (carParent) {
        transform().SetParent(&carParent->transform(), false);
        transform().localPosition = Vector3::zero();
        transform().localRotation = Quaternion::identity();
    }
    if (anim) anim->CrossFade("sit");
    if (controller_) controller_->SetEnabled(false);
    inCar_ = true;
}

// Records the ragdoll joints and turns their colliders off, so the limbs do not collide while
// clips drive her. StartRagDoll turns them on again.
void NunDriverController::UpdateRagDollInfo() {
    RagDollElement::StoreAll(ragdollJoints);
    for (RagDollElement& bone : ragdollJoints)
        if (bone.rb)
            if (auto* c = bone.rb->gameObject()->GetComponent<Collider>()) c->SetEnabled(false);
}

// Begins a new round: three dirty baskets to carry up and none clean until her nap, when
// WorkAtChair sets that count to 3. Clearing seePlayer lets her work again after a round that
// ended in flight. A dead nun ignores the van's arrival.
void NunDriverController::OnArrive() {
    if (state == S::DEAD) return;
    wearingBasket = seePlayer = takingDirtyClothes = false;
    inCar_ = false;
    dirtyBaskets = 3;
    cleanBaskets = 0;
    StartCoroutine("ExitFromCar", ExitFromCar());
}

Routine NunDriverController::ExitFromCar() {
    co_await WaitForSeconds(1.0f);
    if (car) car->OpenDriverDoor();
    co_await WaitForSeconds(0.5f);
    transform().SetParent(nullptr, true);
    if (carDoorPosition) {
        // The marker gives the place for her feet, not for her transform. If the transform is 0.9
        // m above the feet, she is put 0.9 m above the marker; without the offset she would sink
        // into the floor.
        const Vector3 feetToCentre = transform().position() - Feet();
        SetSimulatedPosition(carDoorPosition->transform().position() + feetToCentre);
    }
    transform().SetRotation(Quaternion::identity());
    if (controller_) controller_->SetEnabled(true);
    if (anim) anim->Play("idle1");
    currentHome = lastHome = carBackPosition;
    StartCoroutine("DoingIA", DoingIA());
    co_await WaitForSeconds(0.5f);
    if (car) car->CloseDriverDoor();
}

// Called from inside IA, which DoingIA awaits, so stopping her routines also ends the loop that
// called it. EnterToCar has to start after that stop or it would be stopped too. inCar_ is set at
// once, so a blast while she is still boarding also stops the van.
void NunDriverController::TakeCar() {
    inCar_ = true;
    openingDoor = false;
    StopAllHerRoutines();
    StartCoroutine("EnterToCar", EnterToCar());
}

void NunDriverController::StopAllHerRoutines() {
    StopAllCoroutines();
    pathToHomePending_ = false;
}

Routine NunDriverController::EnterToCar() {
    canSearch = canMove = false;
    if (anim) anim->CrossFade("idle1");
    co_await WaitForSeconds(0.3f);
    ParentToSeat();
    co_await WaitForSeconds(0.5f);
    if (car) car->CloseDriverDoor();
    // seePlayer still stands from the round now ending, so the horn and its noise mark a departure
    // in flight, not a normal one.
    if (seePlayer) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("car_horn", transform().position());
        NunsManager::AddNoise(transform().position(), kHornNoise);
    }
    if (car) car->OnLeave();
    co_await WaitForSeconds(5.0f);
}

// ---- the decision loop and the way home ----

Routine NunDriverController::DoingIA() {
    co_await WaitForSeconds(0.1f);
    canSearch = canMove = true;
    state = S::IDLE;
    // Runs beside the loop, so isWayHome stays fresh even while IA is held up by a long job.
    StartCoroutine("CheckPathToHome", CheckPathToHome());
    for (;;) {
        // IA is awaited to its end, including turns, lift moves and the nap, so the sight and door
        // checks below wait for as long as a job takes.
        co_await IA();
        co_await WaitForSeconds(0.2f);
        if (!seePlayer && !sleeping) CheckCanSeePlayer();
        CheckDoorInNextNodes();
    }
}

Routine NunDriverController::CheckPathToHome() {
    for (;;) {
        const NavMesh* mesh = NavigationSystem::CurrentMesh();
        if (mesh && currentHome) OnPathToHomeComplete(mesh->FindPath(Feet(), currentHome->transform().position()));
        co_await WaitForSeconds(0.2f);
    }
}

void NunDriverController::OnPathToHomeComplete(const NavPath& path) { isWayHome = !path.empty() && IsWayInDirection(path); }

void NunDriverController::TryToSetTargetPosition(const Vector3& point) {
    // An unreachable point is dropped and the old destination stays; the caller gets no sign of
    // it.
    if (!IsWay(Feet(), point)) return;
    // The agent reports one arrival per destination: the point she last went to is asked a millimetre aside.
    destination = point == destination ? point + Vector3(1e-3f, 0, 0) : point;
    SearchPath();
}

bool NunDriverController::IsWay(const Vector3& from, const Vector3& to) const {
    const NavMesh* mesh = NavigationSystem::CurrentMesh();
    if (!mesh) return true;
    const NavMesh::Hit a = mesh->NearestPoint(from, true), b = mesh->NearestPoint(to, true);
    return a.found && b.found && a.walkable && b.walkable && mesh->IsPathPossible(a, b);
}

// The first two segments of the path, the second first, are free of what blocks her; a short path passes
// unseen now and then (one time in three for two points).
bool NunDriverController::IsWayInDirection(const NavPath& path) const {
    if (path.corners.empty()) return false;
    // The draw is 1, 2 or 3, and a path with fewer corners than that passes untested. Two corners
    // skip the test on a 3 alone; three or more corners are tested on every call.
    const int draw = Random::Range(1, 4);
    const auto& c = path.corners;
    if (static_cast<int>(c.size()) < draw) return true;
    const auto blocked = [this, &c](size_t from) {
        // The ray is lifted 0.2 m to keep it off the floor the corners lie on. Its length is fixed
        // at 2 m whatever the segment's: something just past a near corner can block her, while
        // something 3 m along a long segment does not yet.
        const Vector3 a = c[from] + Vector3::up() * kWayRayLift, b = c[from + 1] + Vector3::up() * kWayRayLift;
        const Vector3 d = b - a;
        return d.sqrMagnitude() > 1e-8f &&
               Physics::Raycast(a, d, kWayRayLength, layersToCheckWay, QueryTriggerInteraction::Ignore);
    };
    if (c.size() >= 3 && blocked(1)) return false;
    if (c.size() >= 2 && blocked(0)) return false;
    return true;
}

float NunDriverController::GetDistanceBetween(const Vector3& from, const Vector3& to) const {
    return NunSenses::FloorAwareDistance(from, to, kFloorPenalty);
}

// ---- the agent's hooks ----

void NunDriverController::OnPathComplete(const NavPath& path) {
    // Answers the request IA made. It gives back the speed IA had set to 0 and picks the clip: run
    // in flight, walk otherwise. In IDLE the path is ignored, which is why IA sets RUNNING before
    // it asks.
    if (state == S::DEAD || path.empty() || sleeping) return;
    if (!IsWayInDirection(path)) {
        // IDLE lets the next IA pass stop her and ask again, instead of walking on into what
        // blocks the way.
        state = S::IDLE;
        return;
    }
    if (state == S::IDLE || state == S::GUM) return;
    if (seePlayer) {
        maxSpeed = kRunSpeed;
        CrossFadeUnlessPlaying("run");
    } else {
        maxSpeed = kWalkSpeed;
        if (wearingBasket) BasketWalk();
        else CrossFadeUnlessPlaying("walk");
    }
}

void NunDriverController::OnTargetReached() {
    if (state == S::DEAD || sleeping) return;
    maxSpeed = 0;
    // Hands her over to IA, whose next pass does the work due at this spot. At the chair no idle
    // clip is started below, as WorkAtChair plays the sitting one.
    state = S::IDLE;
    if (wearingBasket) BasketIdle();
    else if (currentHome != sleepPosition) RandomIdle();
}

// ---- clips and props ----

void NunDriverController::CrossFadeUnlessPlaying(const std::string& clip, float fade) {
    if (anim && !anim->IsPlaying(clip)) anim->CrossFade(clip, fade);
}

void NunDriverController::PlainIdle() {
    if (anim && !anim->IsPlaying("idle1") && !anim->IsPlaying("idle2")) anim->CrossFade("idle1");
}

void NunDriverController::RandomIdle() {
    if (!anim || anim->IsPlaying("idle1") || anim->IsPlaying("idle2")) return;
    anim->CrossFade(Random::value() < 0.5f ? "idle1" : "idle2");
}

void NunDriverController::BasketIdle() { CrossFadeUnlessPlaying(GetIdleWithBasketAnimation()); }

void NunDriverController::BasketWalk() { CrossFadeUnlessPlaying(GetWalkWithBasketAnimation()); }

void NunDriverController::Show(const Ref<GameObject>& o, bool on) const {
    if (o) o->SetActive(on);
}

// The basket and every load in it hidden; she carries nothing.
void NunDriverController::HideLoad() {
    Show(cesta, false);
    Show(dirtyClothWearing, false);
    Show(cleanClothWearing, false);
    Show(nunClothWearing, false);
    wearingBasket = false;
}

bool NunDriverController::OnPlayersFloor() const {
    MyController* body = PlayersManager::Current();
    return body && std::fabs(body->transform().position().y - transform().position().y) < NunSenses::kSameFloorHeight;
}

void NunDriverController::Scream() {
    if (!OnPlayersFloor()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("driver_nun_scream", transform().position());
}

// ---- sight ----

bool NunDriverController::IsInFOV() const {
    MyController* body = PlayersManager::Current();
    return body && NunSenses::WithinAngle(transform().position(), transform().forward(), body->transform().position(),
                                          NunSenses::kFovDegrees);
}

void NunDriverController::CheckCanSeePlayer() {
    if (VariablesGlobales::difficultyMode == static_cast<int>(Difficulty::GHOST)) return;
    if (!IsInFOV()) return;
    MyController* body = PlayersManager::Current();
    Vector3 aim = body->transform().position();
    if (!NunSenses::DollDriven() && body->eyesTrans) aim = body->eyesTrans->transform().position() - Vector3::up() * kEyesLowered;
    const Vector3 from = transform().position();
    RaycastHit hit;
    // The player must be the first thing hit within 10 m among these layers; a wall on them in
    // between takes the hit and hides the player.
    if (Physics::Raycast(from, aim - from, hit, kSightLength, layersToCheckSeePlayer, QueryTriggerInteraction::Ignore) &&
        hit.collider && hit.collider->CompareTag("Player"))
        OnSeenPlayer();
}

// Breaks off her work and turns her to flight. Clearing sleeping releases the wait in WorkAtChair,
// and killing the tweens stops a turn or slide that would go on moving her.
void NunDriverController::OnSeenPlayer() {
    sleeping = false;
    seePlayer = true;
    Tweens::Kill(&transform());
    Scream();
    // With the lift open she goes there first, as WorkAtLaundry shuts it before sending her on to
    // the van.
    currentHome = lastHome = elevatorOpened ? laundryPosition : carDoorPosition;
    HideLoad();
    state = S::IDLE;
}

// Nothing in the game makes noise for her; asleep, she would look about and doze off again.
void NunDriverController::OnHearNoise() {
    if (!sleeping) return;
    if (anim) anim->CrossFade("sit_chair", 0.5f);
    CheckCanSeePlayer();
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->StopSoundsOfTransform(transform(), "nun_snoring");
    if (seePlayer) return;
    if (anim) anim->CrossFadeQueued("sleeping", 0.5f);
    if (sound) sound->PlaySound3DFollowTransform("nun_snoring", transform());
}

// Clears the flag and ends the snoring; WorkAtChair is waiting on that flag and does the getting
// up itself.
void NunDriverController::WakeUp() {
    sleeping = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSoundsOfTransform(transform(), "nun_snoring");
}

// ---- doors on her way ----

void NunDriverController::CheckDoorInNextNodes() {
    const auto& c = path().corners;
    if (c.size() < 2) return;
    for (size_t i = 0; i < 2 && i + 1 < c.size(); ++i) {
        const Vector3 a = c[i] + Vector3::up() * kDoorRayLift, b = c[i + 1] + Vector3::up() * kDoorRayLift;
        RaycastHit hit;
        if ((b - a).sqrMagnitude() < 1e-8f ||
            !Physics::Raycast(a, b - a, hit, kDoorRayLength, layersToCheckDoors, QueryTriggerInteraction::Ignore) ||
            !hit.collider)
            continue;
        GameObject* go = hit.collider->gameObject();
        auto* door = go->GetComponentInParent<OpenCloseBehaviour>();
        // openingDoor bars a second OpeningDoor while the first still has its later touch to make.
        if (!openingDoor && door && door->type == OpenCloseBehaviour::objectType::DOOR &&
            door->state == OpenCloseBehaviour::openState::CLOSED &&
            GetDistanceBetween(transform().position(), hit.collider->transform().position()) < kDoorReach) {
            lastDoor = door;
            openingDoor = true;
            StartCoroutine("OpeningDoor", OpeningDoor());
            return;
        }
        auto* garage = go->GetComponentInParent<GarageTouchable>();
        if (garage && garage->interior && !garage->interior->opened) {
            GarageDoorButtonBehaviour* button = garage->GetAvailableButtonFrom(hit.normal.z);
            // Changes currentHome alone: lastHome keeps the real destination, which IA restores
            // once she has been at the button.
            if (button && button->position) currentHome = button->position;
        }
    }
}

// Holds her for 0.5 s before the door, then touches it as she sets off, and touches it again 0.8 s
// later, when she has had time to pass. lastDoor is tested both times because the door may be gone
// after a wait.
Routine NunDriverController::OpeningDoor() {
    canMove = false;
    if (wearingBasket) BasketIdle();
    else PlainIdle();
    co_await WaitForSeconds(0.5f);
    if (wearingBasket) BasketWalk();
    else CrossFadeUnlessPlaying("walk");
    canMove = true;
    if (lastDoor) lastDoor->Touched(false, false, nullptr);
    co_await WaitForSeconds(0.8f);
    if (lastDoor) lastDoor->Touched(false, false, nullptr);
    openingDoor = false;
}

void NunDriverController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    NunPush::OnContact(hit, transform().forward());
}

// ---- fire, blasts and death ----

void NunDriverController::OnBurnt() {
    // With flames already showing, another touch would restart the run and the death timer.
    if (state == S::DEAD || (fireBody && fireBody->activeSelf())) return;
    // Keeps IA from boarding the van with her on fire.
    burning = true;
    if (fireBody) {
        fireBody->SetActive(true);
        if (auto* flames = fireBody->GetComponentInChildren<ParticleSystem>()) flames->Play();
    }
    if (sleeping) WakeUp();
    currentHome = parkingPosition;
    // RUNNING must be set before the path is asked for, as OnPathComplete gives an IDLE nun no
    // speed.
    state = S::RUNNING;
    if (parkingPosition) TryToSetTargetPosition(parkingPosition->transform().position());
    seePlayer = true;
    Tweens::Kill(&transform());
    Scream();
    HideLoad();
    // The timer runs whether or not she reaches the parking; a blast before it ends cancels it
    // through StartRagDoll.
    Invoke("DieByFire", kDieAfterFire, [this] { DieByFire(); });
}

void NunDriverController::DieByFire() {
    StartRagDoll(Vector3::zero());
    // Set after StartRagDoll, whose CancelInvoke would otherwise wipe it out.
    Invoke("QuitFire", kDieAfterFire, [this] { QuitFire(); });
}

void NunDriverController::QuitFire() { Show(fireBody, false); }

void NunDriverController::OnExplode(const Vector3& point) {
    if (state == S::DEAD || GetDistanceBetween(transform().position(), point) >= kBlastReach) return;
    Scream();
    HideLoad();
    StartRagDoll(point);
    // inCar_ holds from creation until OnArrive and again from TakeCar on, so a blast on the ride
    // in or out stops the van as well.
    if (inCar_ && car) car->StopCar();
}

// Ends her life for fire and blast alike; a zero point means no blast, so she just collapses.
// Whatever drives her body (tweens, agent, capsule, clips, routines) is stopped before the bones
// are freed, or it would fight the physics.
void NunDriverController::StartRagDoll(const Vector3& point) {
    if (AchievementsManager* a = AchievementsManager::instance)
        a->OnCompleteAchievementStep(AchievementType::EXPLODENUN, AchievementTarget::REPETITION);
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSoundsOfTransform(transform());
    Tweens::Kill(&transform());
    canSearch = canMove = false;
    if (controller_) controller_->SetEnabled(false);
    if (anim) anim->Stop();
    StopAllHerRoutines();
    CancelInvoke();
    for (RagDollElement& bone : ragdollJoints) {
        if (!bone.rb) continue;
        bone.rb->isKinematic = false;
        if (auto* c = bone.rb->gameObject()->GetComponent<Collider>()) c->SetEnabled(true);
        if (point != Vector3::zero()) bone.rb->AddExplosionForce(kBlastForce, point, kBlastRadius, kBlastLift, ForceMode::Impulse);
    }
    HideLoad();
    sleeping = false;
    // DEAD is final: the van's arrival, path results, fire and blasts are all turned away by it.
    state = S::DEAD;
}
