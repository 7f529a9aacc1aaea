/*
 * Weighs the cage's load, repairs the lift and runs its rides as two chained coroutines. The cage
 * trigger feeds UpdateWeight, and the first load that is heavy enough sets `works` and starts a
 * ride. GoDown plays the clip forwards and waits below; GoUp then asks the trigger about each
 * recipe, puts out what was crafted and plays the clip backwards. `busy` spans the whole ride, and
 * `carried_` lists the bodies frozen during it.
 */
#include "level/ElevatorBehaviour.h"

#include <algorithm>

#include "level/ElevatorCageTrigger.h"
#include "level/ExplosiveDollTakeable.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Mathf.h"
#include "platform/tween/Tweens.h"
#include "player/GumgunTakeable.h"
#include "player/TakeableBootsOfHaste.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr int kOilCan = 510;
constexpr float kNeedleTilt = 60.0f;  // degrees about x, the gauge's face

void Solved(const char* puzzle) {
    if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnSolvePuzzle(puzzle, 0);
}

void Play2D(const char* group) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound(group);
}
}  // namespace

void ElevatorBehaviour::Awake() {
    instance = this;
    works = false;
}

void ElevatorBehaviour::OnDestroy() {
    // Only the registered lift clears the slot, so an old one destroyed after a new one has woken
    // leaves the new one in place.
    if (instance.get() == this) instance = nullptr;
}

float ElevatorBehaviour::NeedleAngle(float weight) {
    // A weight of 1 gives 0.5 and so 0 degrees; a weight of 3 gives 1.5, clamped to 1, and so -30.
    return Mathf::Lerp(30.0f, -30.0f, std::clamp(weight * 0.5f, 0.0f, 1.0f));
}

void ElevatorBehaviour::UpdateWeight(const std::vector<Ref<Collider>>& items) {
    // The sum starts afresh on each call, so nothing has to be subtracted for items that left.
    // Entries that are gone or carry no TakeableObject add nothing.
    currentWeight = 0;
    for (const Ref<Collider>& c : items)
        if (TakeableObject* item = c ? c->gameObject()->GetComponent<TakeableObject>() : nullptr)
            currentWeight += item->weight;
    if (aguja)
        Tweens::DOLocalRotate(&aguja->transform(), {kNeedleTilt, 0, NeedleAngle(currentWeight)}, kNeedleSeconds);
    // The needle follows each change of load, but a lift that already works stops here and starts
    // no ride.
    if (works || currentWeight < kRepairWeight) return;
    Play2D("gears");
    works = true;
    TipsManager::OnUsedItem(kOilCan);
    MessagesManager::ShowMessage("elevator_fix_weight");
    Solved("elevator_fix");
    Play2D("puzle_complete");
    UseElevator();
}

void ElevatorBehaviour::UseElevator() {
    // No test for a running ride is made here; the call button checks `busy` before it calls.
    busy = true;
    StartCoroutine("GoDown", GoDown());
}

// ---------------------------------------------------------------------------------------------------------
// A ride
// ---------------------------------------------------------------------------------------------------------

Routine ElevatorBehaviour::GoDown() {
    busy = true;
    // The load is frozen before the clip starts, so physics cannot shift it while the cage moves.
    HoldLoad();
    StartRunningSound();
    if (anim) {
        AnimationState& down = (*anim)[kClip];
        down.time = 0;
        down.speed = 1;
        anim->Play(kClip);
    }
    // Without the clip the length is 0, and the ride goes straight on to its stop.
    co_await WaitForSeconds(ClipLength());
    StopRunningSound();
    MessagesManager::ShowMessage("elevator_on_use", "20", kMessageSeconds);
    PlayAtCage("lever_end_movement");
    co_await WaitForSeconds(kBelowSeconds);
    co_await StartCoroutine("GoUp", GoUp());
}

Routine ElevatorBehaviour::GoUp() {
    StartRunningSound();
    // A test that succeeds also consumes its ingredients, so each must be asked once per ride, and
    // its product placed at once.
    if (ElevatorCageTrigger* cage = cagetrigger.get()) {
        if (cage->IsMaterialForDoll()) {
            PlaceProduct(*explosiveBomb, {0, 0, 0});
            Solved("craft-doll");
        }
        if (cage->IsMaterialForGun()) {
            PlaceProduct(*craftedgun, {0, 70, 0});
            Solved("craft-gun");
        }
        if (cage->IsMaterialForBoots()) {
            PlaceProduct(*craftedBoots, {0, 70, 0});
            craftedBoots->currentStepAmount = 0;
            Solved("craft-boots");
        }
    }
    co_await NextFrame();
    if (anim) {
        AnimationState& up = (*anim)[kClip];
        // Starting at the clip's end with speed -1 lets the one clip serve both directions.
        up.SetNormalizedTime(1);
        up.speed = -1;
        anim->Play(kClip);
    }
    co_await WaitForSeconds(ClipLength());
    StopRunningSound();
    PlayAtCage("lever_end_movement");
    ReleaseLoad();
    busy = false;
}

// The load rides with the cage, held in place, and lies loose again once the lift has come up.
void ElevatorBehaviour::HoldLoad() {
    if (!cagetrigger) return;
    for (const Ref<Collider>& c : cagetrigger->currentItems)
        if (Rigidbody* body = c ? c->attachedRigidbody() : nullptr) Carry(*body);
}

void ElevatorBehaviour::Carry(Rigidbody& body) {
    // A body that was already kinematic is not listed, so ReleaseLoad does not loosen it. This
    // also keeps a body with two colliders from being listed twice.
    if (body.isKinematic) return;
    body.isKinematic = true;
    carried_.emplace_back(&body);
}

void ElevatorBehaviour::ReleaseLoad() {
    for (const Ref<Rigidbody>& body : carried_) {
        if (!body) continue;
        body->isKinematic = false;
        body->velocity = Vector3();
    }
    carried_.clear();
}

void ElevatorBehaviour::PlaceProduct(TakeableObject& product, const Vector3& euler) {
    product.ResetScale();
    Play2D("puzle_complete");
    Transform& t = product.transform();
    // The parent comes first because the position and angles set next are meant in the cage's
    // space.
    if (Transform* cage = Cage()) t.SetParent(cage, false);
    t.localPosition = itemPosition ? itemPosition->transform().localPosition : Vector3();
    t.SetLocalEulerAngles(euler);
    // (A tool never out before has not looked up its body yet.)
    if (Rigidbody* body = product.gameObject()->GetComponent<Rigidbody>()) {
        body->velocity = Vector3();
        // The body must be loose before Carry, which skips kinematic ones. Left kinematic, it
        // would miss the list and ReleaseLoad would never free it.
        body->isKinematic = false;
        if (busy) Carry(*body);  // it comes up with the rest of the load
    }
    product.gameObject()->SetActive(true);
}

void ElevatorBehaviour::StartRunningSound() {
    SoundManager* sound = SoundManager::Instance();
    Transform* cage = Cage();
    if (sound && cage) running_ = sound->PlaySound3DFollowTransform("lever_movement_7s", *cage);
}

void ElevatorBehaviour::StopRunningSound() {
    if (running_) running_.FadeOutAndStop(kFadeSeconds);
    running_ = PlayingSound();
}

void ElevatorBehaviour::PlayAtCage(const std::string& group) const {
    SoundManager* sound = SoundManager::Instance();
    if (Transform* cage = Cage(); sound && cage) sound->PlaySound3DAtPoint(group, cage->position());
}

Transform* ElevatorBehaviour::Cage() const { return cagetrigger ? &cagetrigger->transform() : nullptr; }

float ElevatorBehaviour::ClipLength() const {
    const AnimationState* s = anim ? anim->GetState(kClip) : nullptr;
    return s ? s->length() : 0.0f;
}
