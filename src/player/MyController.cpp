/*
 * Gives a player's body its timed logic tick, its handling of a carried item, its hiding and its
 * death. Start launches a coroutine that calls the virtual DoUpdate on a fixed schedule, so a
 * derived body can replace the tick. Hiding starts a second coroutine that lasts while isHidden is
 * set, which is why the caller of LeaveHide has to clear that flag. Sound, interface, camera and
 * mask are reached through shared instances, and each is tested for null before use.
 */
#include "player/MyController.h"

#include <algorithm>

#include "ai/NunsManager.h"
#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/ElevatorCageTrigger.h"
#include "level/FireBehaviourTorch.h"
#include "level/MiniGameLogicBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/CameraMoveAnimation.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerController.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "player/TorchTakeable.h"
#include "screens/GameUIController.h"
#include "screens/MessagesManager.h"
#include "level/LevelStartText.h"

namespace {
SoundManager* Sound() { return SoundManager::Instance(); }
}  // namespace

void MyController::Awake() {
    controller = gameObject()->GetComponent<CharacterController>();
    // Further back than kHeartbeatGap, so the first sighting can sound the heartbeat at once.
    lastTimeSeenBetween = Time::time() - 1000.0f;
}

void MyController::Start() {
    ++VariablesGlobales::plays;
    PlayerPrefs::SetInt("plays", VariablesGlobales::plays);
    StartCoroutine("DoingUpdate", DoingUpdate());
}

Routine MyController::DoingUpdate() {
    // Ticks keep to their own schedule, so that frames that do not divide 0.05 s (60 a second) still give
    // 20 ticks a second rather than one every fourth frame. The small allowance keeps a frame clock's
    // rounding from pushing a tick to the next frame.
    constexpr float kAllowance = 1e-4f;
    float next = Time::time() + kTickSeconds;
    for (;;) {
        co_await WaitForSeconds(std::max(0.0f, next - Time::time() - kAllowance));
        DoUpdate();
        // Counts from the planned time, not from now, so a late frame does not shift later ticks.
        // After a 0.2 s stall the overdue ticks run with zero waits until the schedule is caught
        // up.
        next += kTickSeconds;
    }
}

// Needs both the flag and a live reference, so callers may use objectOnHand directly after it.
bool MyController::Holds() const { return hasObjectOnHand && objectOnHand; }

float MyController::CapsuleSpeed() const { return controller ? controller->velocity().magnitude() : 0.0f; }

// Sounds a heartbeat when a nun and the player come into each other's view outside a chase. Each
// early return leaves the timer as it was.
void MyController::DoUpdate() {
    using S = ZombieBehaviour::NunState;
    if (blocked || DreamModeManager::IsOn()) return;
    if (NunsManager::IsAnyNunInState(S::ATTACK) || NunsManager::IsAnyNunInState(S::NONE) ||
        NunsManager::IsAllNunInState(S::DEAD))
        return;
    if (!NunsManager::AnyNunCanSeePlayer() || !NunsManager::AnyNunIsInPlayersFOV()) return;
    ZombieBehaviour* main = NunsManager::MainNun();
    if (main && main->state == S::FOLLOWING_PLAYER) {
        // During a chase the time is refreshed without a sound, so the cue waits until more than
        // 60 s after the last such sighting.
        lastTimeSeenBetween = Time::time();
        return;
    }
    // After a cue at 100 s, a sighting at 150 s is silent and one at 161 s sounds. Silent
    // sightings do not restart the wait, so a nun kept in view sounds about once a minute.
    if (Time::time() - lastTimeSeenBetween > kHeartbeatGap) {
        lastTimeSeenBetween = Time::time();
        if (SoundManager* s = Sound()) s->PlaySound("heart");
    }
}

void MyController::AimHeldItem(TakeableObject& item) const {
    if (item.addRotation) {
        item.transform().SetLocalEulerAngles(item.rotationOffset);
    } else if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        Vector3 axis = look->transform().TransformDirection(item.forwardAxis);
        // A zero axis gives no direction to look along, so the item then keeps its rotation.
        if (axis.sqrMagnitude() > 0) item.transform().SetRotation(Quaternion::LookRotation(axis));
    }
}

void MyController::FollowView(TakeableObject& item) const {
    AimHeldItem(item);
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    // Setting the position afresh is what keeps the offset added below from building up frame
    // after frame.
    if (look && look->itemPosition)
        item.transform().SetPosition(look->itemPosition->transform().position() + Vector3::up() * item.takenHeightOffset);
    if (item.addPosition) item.transform().localPosition += item.positionOffset;
}

void MyController::TakeItem(TakeableObject* obj) {
    if (!obj) return;
    // The previous item is let go before the reference is replaced; taking the item already held
    // does not release it.
    if (Holds() && objectOnHand != obj) objectOnHand->OnReleaseItem();
    // A torch in the hand would otherwise have its flame touching the player who carries it.
    if (obj->gameObject()->GetComponent<TorchTakeable>())
        if (auto* flame = dynamic_cast<FireBehaviourTorch*>(obj->fire.get())) flame->DisableCollisionPlayer();
    hasObjectOnHand = true;
    objectOnHand = obj;
    Transform& t = obj->transform();
    if (objectPosition) t.SetParent(&objectPosition->transform(), false);
    // Zeroed under the hand anchor first, then raised along the world's up, so the lift does not
    // tilt with the hand.
    t.localPosition = Vector3::zero();
    t.SetPosition(t.position() + Vector3::up() * obj->takenHeightOffset);
    t.localScale = Vector3(TakeableObject::kHandScale, TakeableObject::kHandScale, TakeableObject::kHandScale);
    AimHeldItem(*obj);
    // A hidden player is not offered the release button.
    if (!isHidden)
        if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->releaseButton, true);
    if (ElevatorCageTrigger* cage = ElevatorCageTrigger::instance) cage->RemoveItem(obj->col.get());
    if (SoundManager* s = Sound()) s->PlaySound("grab");
}

// An action, not a query: it puts the body into hiding. The cast is null for a body that is not
// the child, which skips the mask part.
void MyController::IsHidden() {
    auto* child = dynamic_cast<PlayerController*>(this);
    if (child && child->usingMask) {
        // The call toggles, so an inactive power must not reach it or it would be switched on.
        if (MaskPowerBehaviour* mask = MaskPowerBehaviour::instance; mask && mask->activated) mask->OnSwitchMaskPower();
        if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->activateMaskPower, false);
    }
    ++hiddenTimes;
    // Must be set before Breathing runs, since its loop ends as soon as it finds this false.
    isHidden = true;
    StartCoroutine("Breathing", Breathing());
    if (SoundManager* s = Sound()) s->TransitionToSnapshot(hidden, 0.5f);
    if (ZombieBehaviour* nun = NunsManager::MainNun()) nun->FinishPersecutionMusic();
}

Routine MyController::Breathing() {
    co_await WaitForSeconds(Random::Range(0.1f, 0.2f));
    // The flag is read only between waits, so the coroutine may outlive the hiding by up to 2 s,
    // though without another breath.
    while (isHidden) {
        if (SoundManager* s = Sound()) s->PlaySound3DAtTransform("breath", transform());
        co_await WaitForSeconds(Random::Range(1.5f, 2.0f));
    }
}

void MyController::LeaveHide() {
    auto* child = dynamic_cast<PlayerController*>(this);
    // The mask's button comes back only if its power has been unlocked.
    if (child && child->usingMask && MaskPowerBehaviour::instance && MaskPowerBehaviour::instance->maskPowerEnabled)
        if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->activateMaskPower, true);
    if (SoundManager* s = Sound()) {
        // Cuts off a breath that is already playing; the coroutine only prevents new ones.
        s->StopSoundsOfTransform(transform(), "breath");
        s->TransitionToSnapshot(normal, 0.5f);
    }
    // Asks the body driven now, which need not be this one, to tell its held item.
    if (MyController* body = PlayersManager::Current(); body && body->Holds()) body->objectOnHand->OnExitHide();
}

bool MyController::CanStandup() const {
    // Looks 1 m up from the body's position at the ceiling layers only. Triggers are ignored, so a
    // trigger volume overhead does not keep the player crouched.
    return !Physics::Raycast(transform().position(), transform().up(), 1.0f, techo, QueryTriggerInteraction::Ignore);
}

void MyController::OnStartWalking() {
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->CameraStepAnimation();
}

void MyController::IsWalking() {
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->CameraStepAnimation();
}

void MyController::OnStopWalking() {
    if (CameraMoveAnimation* bob = CameraMoveAnimation::instance) bob->CameraIdleAnimation();
}

void MyController::CanCheckAction() {
    if (MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance; gallery && gallery->minigameEnabled) return;
    canCheckAction = true;
}

void MyController::DieInFire() { DieBy(PlayerRagDollBehaviour::DieType::FIRE); }

void MyController::DieBy(PlayerRagDollBehaviour::DieType how) {
    CameraMoveAnimation* bob = CameraMoveAnimation::instance;
    if (bob) {
        // Barred before the running animations are stopped, so a walking call in between cannot
        // start the bob again.
        bob->canAnimate = false;
        bob->StopAllAnimations();
    }
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->canLook = false;
    BlockPlayer();
    // The ragdoll is reached through the camera bob, and the body is blocked before its death
    // plays.
    if (bob && bob->playerRagDoll) bob->playerRagDoll->OnDie(how);
}

void MyController::StartMessage() { MessagesManager::ShowMessage(LevelStartText::TermOr("initial_message")); }
