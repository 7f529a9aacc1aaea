// What the nun meets on her way: doors she opens or turns back from, garage buttons she presses, loose
// objects she shoves, and the scripted walk of a cut-scene.
#include "ai/HeadLookBalloon.h"
#include "ai/NunPush.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/OpenCloseBehaviourCollider.h"
#include "level/GarageTouchable.h"
#include "level/OpenCloseBehaviour.h"
#include "level/PushBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using S = ZombieBehaviour::NunState;
using A = ZombieBehaviour::ZombieAnimation;

constexpr float kDoorRayHeight = 0.3f, kDoorRayLength = 0.7f;  // m
constexpr float kSeenRecently = 1.0f;  // s: she saw the player this recently, she opens at once

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// Looks along her path rather than where she faces. Called on decision ticks and by Cinematic, it
// acts on the first collider within 0.7 m and may start an opening, redirect her or stop her.
void ZombieBehaviour::CheckDoorInFront() {
    const Vector3 from = Feet() + Vector3::up() * kDoorRayHeight;
    const Vector3 ahead = Flat(steeringTarget() - from);
    // Closer than 1 mm on the floor plane there is no usable direction to normalize.
    if (ahead.sqrMagnitude() < 1e-6f) return;
    RaycastHit hit;
    if (!Physics::Raycast(from, ahead.normalized(), hit, kDoorRayLength, layersToCheckDoors, QueryTriggerInteraction::Ignore) ||
        !hit.collider)
        return;
    GameObject* go = hit.collider->gameObject();
    using OS = OpenCloseBehaviour::openState;
    using OT = OpenCloseBehaviour::objectType;
    // Searched upwards as well, since the collider struck may be a part below the door's own
    // object.
    if (auto* door = go->GetComponentInParent<OpenCloseBehaviour>()) {
        const bool lockedForHer = door->LockedForTheNun();
        if (door->type == OT::LOCKER || door->type == OT::DOOR) {
            const bool closed = door->state == OS::CLOSED || door->state == OS::CLOSED_BY_KEY ||
                                door->state == OS::CLOSED_BY_MACHINE_CODE;
            // openingDoor keeps later ticks from starting the same opening again while it runs.
            if (closed && door->nunCanOpenIfClosed && !openingDoor) return StartOpening(*door);
        }
        if (lockedForHer) ChangeState(S::IDLE, "a door she cannot pass");
    } else if (auto* proxy = go->GetComponent<OpenCloseBehaviourCollider>(); proxy && proxy->door) {
        // Reached only when no door was found above the collider. Here just a plainly CLOSED door
        // is opened; one closed by key or code is left alone.
        if (proxy->door->state == OS::CLOSED_FOREVER) ChangeState(S::IDLE, "a door she cannot pass");
        else if (proxy->door->state == OS::CLOSED && !openingDoor) return StartOpening(*proxy->door);
    }
    if (auto* garage = go->GetComponent<GarageTouchable>(); garage && garage->interior && !garage->interior->opened) {
        // Kept before the request, whose OPEN_GARAGE will replace the present state.
        lastImportantState = state;
        // The struck face's normal points back towards her, so its world z tells from which side
        // she comes.
        lastGarageButton = garage->GetAvailableButtonFrom(hit.normal.z);
        if (lastGarageButton && lastGarageButton->position)
            TryToSetTargetPosition(lastGarageButton->position->transform().position(), S::OPEN_GARAGE);
    }
    if (hit.collider->CompareTag("Car")) ChangeState(S::IDLE, "a car ahead");
}

void ZombieBehaviour::StartOpening(OpenCloseBehaviour& door) {
    // Both are set before the coroutine starts, because OpeningDoor works on lastDoor.
    lastDoor = &door;
    openingDoor = true;
    StartCoroutine("OpeningDoor", OpeningDoor());
}

void ZombieBehaviour::TouchDoor(OpenCloseBehaviour& door) {
    for (const Ref<TouchableElement>& other : door.multipleDoors)
        if (other) other->Touched(false, false, nullptr);
    door.Touched(false, false, nullptr);
}

Routine ZombieBehaviour::OpeningDoor() {
    using OS = OpenCloseBehaviour::openState;
    const float openLength = [this] {
        const AnimationClip* c = anim ? anim->GetClip("open") : nullptr;
        return c ? c->length : 1.5f;
    }();
    // A sighting 0.8 s ago still counts as a hurry, one 1.2 s ago does not.
    const bool inAHurry = Crawling() || Time::time() - lastTimeSeenPlayer <= kSeenRecently || state == S::BURNING;
    if (inAHurry) {
        if (lastDoor) {
            // The key lock is lifted first, so the door is touched as a merely closed one.
            if (lastDoor->state == OS::CLOSED_BY_KEY) lastDoor->state = OS::CLOSED;
            TouchDoor(*lastDoor);
        }
    } else {
        canMove = false;
        SetAnimation(A::IDLE, "idle1");
        co_await WaitForSeconds(1.0f);
        if (lastDoor && lastDoor->state == OS::CLOSED_BY_KEY) {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("flick_door", transform().position());
            lastDoor->state = OS::CLOSED;
            // Faded directly because SetAnimation plays nothing for OPENING.
            CrossFade("open");
            animState = A::OPENING;
            co_await WaitForSeconds(openLength);
            SetAnimation(A::IDLE, "idle1");
            co_await WaitForSeconds(1.0f);
        }
        // If another animation took over during the wait, it is not replaced by the opening one.
        if (animState == A::IDLE) {
            CrossFade("open");
            animState = A::OPENING;
        }
        co_await WaitForSeconds(openLength);
        // The door moves only after her opening clip has run its length.
        if (lastDoor) TouchDoor(*lastDoor);
        SetAnimation(A::IDLE, "idle1");
        co_await WaitForSeconds(0.25f);
    }
    canMove = true;
    // Not forced, so a nun who crawled up to the door crawls on.
    SetAnimation(Pursuing() ? A::RUN : A::WALK);
    // Cleared last: from here on CheckDoorInFront may start another opening.
    openingDoor = false;
}

// Breaks an opening off. canMove stays as it was, which is false if the slow way was cut short.
void ZombieBehaviour::ResolveOpeningDoor() {
    StopCoroutine("OpeningDoor");
    lastDoor = nullptr;
    openingDoor = false;
}

// ---- pushing ----

void ZombieBehaviour::OnControllerColliderHit(const ControllerColliderHit& hit) {
    NunPush::OnContact(hit, transform().forward());
}

// ---- the cut-scene walk ----

void ZombieBehaviour::OnStartCinematic(Transform& startPoint, Transform& endPoint) {
    // Its first tick comes 0.25 s later, after the placing and the move request below.
    StartCoroutine("DoingCinematic", DoingCinematic());
    // Must precede the move request, which tests the way from where her feet are.
    PlaceFeetAt(startPoint.position());
    // TryToSetTargetPosition ignores requests in NONE, ATTACK and ON_DIZZY; IDLE makes sure this
    // one is taken.
    SetStatePlain(S::IDLE, "cut-scene start");
    SetAnimation(A::IDLE);
    TryToSetTargetPosition(endPoint.position(), S::CINEMATIC_POSITION);
}

// Has no end of its own: it ticks every 0.5 s until the coroutine is stopped.
Routine ZombieBehaviour::DoingCinematic() {
    co_await WaitForSeconds(0.25f);
    for (;;) {
        Cinematic();
        co_await WaitForSeconds(0.5f);
    }
}

namespace {

// The head look is expected on her first child; without a child or the component nothing happens.
void SwitchHeadLook(Transform& nun, bool on) {
    if (nun.childCount() == 0) return;
    if (auto* look = nun.GetChild(0)->gameObject()->GetComponent<HeadLookBalloon>()) look->SetEnabled(on);
}

}  // namespace

void ZombieBehaviour::EnableHeadLook() { SwitchHeadLook(transform(), true); }
void ZombieBehaviour::DisableHeadLook() { SwitchHeadLook(transform(), false); }

// Repeats the speed and the door check itself, so the walk does not depend on IA, which DoingIA
// skips while the tutorial is on.
void ZombieBehaviour::Cinematic() {
    maxSpeed = kCinematicSpeed;
    CheckDoorInFront();
}
