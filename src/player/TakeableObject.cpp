/*
 * Carries an item through being taken, thrown and landing. Touched stops its physics and passes it
 * to the body under control; Release restores its scale and collider, places it ahead of the
 * camera and gives it an impulse; OnCollisionEnter then handles the landing. The hand itself is a
 * pair of fields on the body, objectOnHand and hasObjectOnHand, which are cleared together here.
 * Release leaves that pair alone, so its callers must see to the hand.
 */
#include "player/TakeableObject.h"

#include <algorithm>

#include "ai/NunsManager.h"
#include "chapters/DreamModeManager.h"
#include "level/FireBehaviourTorch.h"
#include "level/MinigameTargetComponent.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableColliders.h"
#include "player/TorchTakeable.h"
#include "screens/GameUIController.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

namespace {
constexpr float kThrowFactor = 2.0f;  // throw speed per unit of the body's speed
constexpr float kMinThrow = 0.5f, kMaxThrow = 8.0f, kCageThrow = 5.0f;  // m/s
constexpr float kCeilingReach = 0.5f, kCageReach = 3.0f;                // metres
constexpr float kAheadOfCamera = 0.3f;
constexpr float kRestingSpeed = 0.1f;

void ShowReleaseButton(bool shown) {
    if (GameUIController* ui = GameUIController::instance) GameUIController::SetShown(ui->releaseButton, shown);
}
}  // namespace

// A ceiling wins over the cage, and both override the body's speed. Otherwise the speed is doubled
// and clamped: a body at 3 m/s throws at 6, one standing still at 0.5, and one at 5 m/s at 8
// instead of 10.
float TakeableObject::ThrowSpeed(float bodySpeed, bool ceilingAhead, bool cageAhead) {
    if (ceilingAhead) return 0.0f;
    if (cageAhead) return kCageThrow;
    return std::clamp(kThrowFactor * bodySpeed, kMinThrow, kMaxThrow);
}

void TakeableObject::Initialize() {
    // Carried items do not exist in dream mode.
    if (DreamModeManager::IsOn()) gameObject()->SetActive(false);
    // Taken before the item can be shrunk for the hand; Release and ResetScale write this value
    // back.
    scale = transform().localScale;
    scaleRecorded_ = true;
    col = gameObject()->GetComponent<Collider>();
    rb = gameObject()->GetComponent<Rigidbody>();
}

void TakeableObject::Touched(bool, bool, ZombieBehaviour*) {
    // The motion is cleared before the body turns kinematic, so no old speed is left for the next
    // throw. Discrete undoes the continuous mode that Release sets for flight.
    if (rb) {
        rb->velocity = Vector3::zero();
        rb->angularVelocity = Vector3::zero();
        rb->collisionDetectionMode = CollisionDetectionMode::Discrete;
        rb->isKinematic = true;
    }
    if (col) col->SetEnabled(false);
    // Arms one noise for the nuns; the first collision after this take spends it.
    canDoNoise = true;
    transform().SetParent(nullptr);
    // The analytics event and the tip go out only at the first take of this item.
    if (!firstTaken) {
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnTakeItem(labelName);
        TipsManager::OnTakeItem(id);
        firstTaken = true;
    }
    if (shineEffect) shineEffect->SetActive(false);
    if (MyController* body = PlayersManager::Current()) body->TakeItem(this);
}

void TakeableObject::OnReleaseItem() {
    MyController* body = PlayersManager::Current();
    if (!body || !body->Holds()) return;
    // Release is virtual and runs while the body still names the item, so overrides see the hand
    // unchanged; the hand is emptied afterwards.
    Release();
    body->objectOnHand = nullptr;
    body->hasObjectOnHand = false;
    ShowReleaseButton(false);
}

void TakeableObject::Release() {
    MyController* body = PlayersManager::Current();
    transform().localScale = scale;
    if (col) col->SetEnabled(true);
    transform().SetParent(nullptr);
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        const Transform& view = look->transform();
        transform().SetPosition(view.position() + view.forward() * kAheadOfCamera);
    }
    // The item starts close to the carrier's own capsule, so the two must not collide on the way
    // out. OnCollisionEnter turns the pair back on at the first contact with something other than
    // the player.
    if (body && body->controller && col) Physics::IgnoreCollision(col.get(), body->controller.get(), true);
    if (!rb) return;
    rb->isKinematic = false;
    rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    // An item without gravity is set down ahead of the camera but gets no impulse.
    if (rb->useGravity && SimpleSmoothMouseLook::instance) {
        const Transform& view = SimpleSmoothMouseLook::instance->transform();
        Vector3 forward = view.forward().normalized();
        int techo = body ? body->techo : 0;
        int cage = body ? body->elevatorLayer : 0;
        // A zero layer mask skips its ray. The ceiling ray ignores triggers while the cage ray
        // counts them, and the cage is tried only when no ceiling was hit.
        bool ceiling = techo && Physics::Raycast(view.position(), forward, kCeilingReach, techo,
                                                 QueryTriggerInteraction::Ignore);
        bool intoCage = !ceiling && cage && Physics::Raycast(view.position(), forward, kCageReach, cage,
                                                             QueryTriggerInteraction::Collide);
        float v = ThrowSpeed(body ? body->CapsuleSpeed() : 0.0f, ceiling, intoCage);
        // Multiplying by the mass cancels the division an impulse undergoes, so the speed gained
        // is v for every weight: at v = 6 and mass 0.5 the impulse is 3 and the speed gained 6.
        rb->AddForce(forward * v * rb->mass, ForceMode::Impulse);
    }
    StartCoroutine("Releasing", Releasing());
}

Routine TakeableObject::Releasing() {
    // The impulse takes effect at the next physics step; until then the body reads still.
    co_await WaitForFixedUpdate();
    while (rb && rb->velocity.magnitude() > kRestingSpeed) co_await NextFrame();
    if (shineEffect) shineEffect->SetActive(true);
}

void TakeableObject::OnCollisionEnter(const Collision& c) {
    Collider* other = c.collider;
    bool otherIsPlayer = other && other->CompareTag("Player");
    MyController* body = PlayersManager::Current();
    // Touching the player does not count as landing here. With collideWithPlayer off, the pair
    // ignored by Release stays ignored.
    if (!otherIsPlayer && collideWithPlayer) {
        if (body && body->controller && col) Physics::IgnoreCollision(col.get(), body->controller.get(), false);
        if (fire && gameObject()->GetComponent<TorchTakeable>())
            if (auto* flame = dynamic_cast<FireBehaviourTorch*>(fire.get())) flame->EnableCollisionPlayer();
        if (auto* extra = gameObject()->GetComponent<TakeableColliders>())
            for (auto& x : extra->colliders)
                if (x && col) Physics::IgnoreCollision(col.get(), x.get(), false);
    }
    // Any first contact makes the noise, at the contact point or, when none is reported, at the
    // item's own position.
    if (canDoNoise) {
        canDoNoise = false;
        Vector3 at = c.contacts.empty() ? transform().position() : c.contacts.front().point;
        NunsManager::OnDidNoiseWithObject(at, noiseDistance);
    }
    // Unlike the noise, the sound repeats at each hard enough impact, except against a nun.
    if (c.relativeVelocity.magnitude() > minForceForPlayingSound && !fallSound.empty() &&
        !(other && other->CompareTag("Nun")))
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySound3DAtPoint(fallSound, transform().position() + Vector3::up() * 0.2f);
    // An item scores at most one target hit in its life, since the flag is never reset. The target
    // component is looked up on the collider's parent first, then on the collider's own object.
    if (!minigameShootDone_ && c.gameObject && c.gameObject->CompareTag("MinigameTarget") && other) {
        MinigameTargetComponent* target = nullptr;
        if (Transform* parent = other->transform().parent())
            target = parent->gameObject()->GetComponent<MinigameTargetComponent>();
        if (!target) target = other->gameObject()->GetComponent<MinigameTargetComponent>();
        if (target) {
            minigameShootDone_ = true;
            target->OnHit();
        }
    }
}

void TakeableObject::OnEnterHide() {
    if (MyController* body = PlayersManager::Current(); body && body->Holds()) ShowReleaseButton(false);
}

void TakeableObject::OnExitHide() {
    if (MyController* body = PlayersManager::Current(); body && body->Holds()) ShowReleaseButton(true);
}

// The identity test keeps an item that is not in the hand from emptying it of another one.
bool TakeableObject::LeaveHandOf(MyController* body) {
    if (!body || !body->hasObjectOnHand || body->objectOnHand != this) return false;
    body->objectOnHand = nullptr;
    body->hasObjectOnHand = false;
    ShowReleaseButton(false);
    return true;
}

void TakeableObject::DeActivateItem() {
    MyController* body = PlayersManager::Current();
    if (body && body->hasObjectOnHand && body->objectOnHand == this) {
        // Scale and collider are restored before hiding, so the item is at its own size when it is
        // shown again.
        ResetScale();
        LeaveHandOf(body);
    }
    gameObject()->SetActive(false);
}

void TakeableObject::OnDestroyItem() {
    // The hand is emptied first so that the body does not go on naming a destroyed object.
    LeaveHandOf(PlayersManager::Current());
    Object::Destroy(gameObject());
}

void TakeableObject::ResetScale() {
    // An item that has never been out (a tool the lift hands out) still has the level's own scale.
    if (scaleRecorded_) transform().localScale = scale;
    if (col) col->SetEnabled(true);
    transform().SetParent(nullptr);
}
