/*
 * Drives a chain of bounces. OnFallInTrampoline raises the bounce value, Jump starts the JumpEvent
 * coroutine that flies the body, and AfterFlight looks below the feet to begin the next bounce or
 * reset the value. In flight the body's own gravity is off and its slope limit is raised, and the
 * code after the loop restores both, so a new way of ending the flight must pass through there.
 * `jumping_` keeps further landings out meanwhile.
 */
#include "level/TrampolineBehaviour.h"

#include <algorithm>
#include <cmath>

#include "ai/NunsManager.h"
#include "chapters/TvBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"

namespace {
constexpr float kMinBounce = 0.1f;
constexpr float kMinLandingSpeed = 5.0f;  // m/s counted at least, however softly the body lands

bool ChapterFiveDone() {
    TvBehaviour* tv = TvBehaviour::instance;
    // Chapter 5 has index 4, so the size is tested before the element is read.
    return tv && tv->chapters.size() >= 5 && tv->chapters[4].completed;
}
Vector3 FeetOf(const MyController& body) {
    return body.feetPosition ? body.feetPosition->transform().position() : body.transform().position();
}
}  // namespace

void TrampolineBehaviour::Start() {
    if (spring_item && spring_item->activeSelf()) spring_item->SetActive(false);
    springBroken = false;
    calculatedDistance = defaultDistance;
}

// The speed grows in proportion to the bounce value and with the square root of the landing speed.
// With the defaults, a value of 0.4 and a soft landing give sqrt(0.16 * 2000 * 5 / 80) = sqrt(20),
// about 4.5 m/s or a rise of about 1 m; the top value of 2 gives about 22 m/s.
float TrampolineBehaviour::LaunchSpeed(float verticalSpeed) const {
    return std::sqrt(calculatedDistance * calculatedDistance * elasticity *
                     std::max(kMinLandingSpeed, std::fabs(verticalSpeed)) / 80.0f);
}

void TrampolineBehaviour::OnFallInTrampoline(bool) {
    if (jumping_) return;
    // With the defaults, bounces in a row count 0.40, 0.55, 0.70 and so on up to 2.0. The spring's
    // limit of 0.45 is therefore first passed at the second bounce.
    calculatedDistance = std::min(calculatedDistance + addJumpValue, maxDistance);
    // Written as a negation so that a NaN is caught too. With the default tuning the value can't
    // fall this low.
    if (!(calculatedDistance > kMinBounce)) {
        calculatedDistance = defaultDistance;
        return;
    }
    if (!ChapterFiveDone() && !springBroken && calculatedDistance > kSpringAbove) {
        if (spring_item) spring_item->SetActive(true);
        if (spring_disable) spring_disable->SetActive(false);
        springBroken = true;
        MessagesManager::ShowMessage("trampoline_spring_message", 10.0f);
        if (MyController* body = PlayersManager::Current())
            if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("trampoline_break", FeetOf(*body));
        Invoke("SpringSound", 0.5f, [] {
            if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
        });
    }
    Jump();
}

void TrampolineBehaviour::Jump() {
    // The first bounce, 0.40 with the defaults, is already above the tip's limit of 0.2;
    // `tutorial2` keeps the tip from showing again.
    if (!ChapterFiveDone() && !tutorial2 && calculatedDistance > kTipAbove) {
        MessagesManager::ShowMessage("trampoline_tip_message", 8.0f);
        tutorial2 = true;
    }
    StartCoroutine("JumpEvent", JumpEvent());
}

Routine TrampolineBehaviour::JumpEvent() {
    // Held as a Ref because the body may disappear while the coroutine waits for a frame.
    Ref<MyController> body = PlayersManager::Current();
    if (!body || !body->movement || !body->controller) co_return;
    PlayerMovement* movement = body->movement.get();
    CharacterController* capsule = body->controller.get();
    movement->trampolineVector = Vector3::zero();
    lastSlopeLimit_ = capsule->slopeLimit;
    capsule->slopeLimit = 90.0f;
    jumping_ = true;
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("player_jump_trampoline", FeetOf(*body));
    if (calculatedDistance > kNoiseAbove &&
        !VariablesGlobales::IsDifficulty(VariablesGlobales::difficultyMode, Difficulty::GHOST))
        NunsManager::AddNoise(body->transform().position(), kNoiseLoudness);
    // The landing speed is read before the loop begins to move the body, as it sets the strength
    // of the launch.
    float v = LaunchSpeed(capsule->velocity().y);
    movement->applyGravity = false;
    for (;;) {
        if (!body || !capsule) break;
        v -= gravity * Time::deltaTime();
        // This is a distance for one frame, not a speed. Starting at 4.47 m/s with a frame of 0.02
        // s, v drops to 4.27 and the body rises about 0.085 m.
        movement->trampolineVector = Vector3::up() * (v * Time::deltaTime());
        if (body->blocked || body->dead) break;
        // The ground is tested only after a frame has passed: at the launch the body still stands
        // on the bed, and an earlier test could end the flight at once.
        co_await NextFrame();
        if (!body) break;
        const CollisionFlags flags = capsule->collisionFlags();
        if (capsule->isGrounded() || flags == CollisionFlags::Below) break;
    }
    if (body && body->movement) {
        body->movement->applyGravity = true;
        body->controller->slopeLimit = lastSlopeLimit_;
        if (auto* child = dynamic_cast<PlayerController*>(body.get())) child->lastJumpTime = Time::time();
    }
    // Has to be false before AfterFlight runs, or OnFallInTrampoline would return immediately and
    // the chain of bounces would break.
    jumping_ = false;
    if (!body || body->blocked) co_return;
    Invoke("AfterFlight", 0.01f, [this, body] { AfterFlight(body); });
}

void TrampolineBehaviour::AfterFlight(Ref<MyController> body) {
    if (!body) return;
    if (body->movement) body->movement->trampolineVector = Vector3::zero();
    RaycastHit hit;
    // A hit on the bed object or on a child of it counts as the bed; anything else, or no hit,
    // puts the bounce value back to its default.
    const bool onBed = Physics::Raycast(FeetOf(*body), Vector3::down(), hit) && hit.collider && collisionObject &&
                       (hit.collider->gameObject() == collisionObject.get() ||
                        hit.collider->transform().IsChildOf(&collisionObject->transform()));
    if (onBed) OnFallInTrampoline(true);
    else calculatedDistance = defaultDistance;
}
