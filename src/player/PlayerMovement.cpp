/*
 * Turns the player's input into one capsule move a frame, then puts the camera holder at the eyes.
 * LateUpdate finds the body under control, reads the stick or keyboard, and hands both to Move,
 * which picks the speed and adds the outside pushes. Fields such as riverForce and onLadder are
 * read afresh at each move. The camera step comes last so that it sees the eyes where this frame's
 * move left them.
 */
#include "player/PlayerMovement.h"

#include "chapters/DreamModeManager.h"
#include "foundation/Input.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/CinematicsManager.h"
#include "screens/Joystick.h"

namespace {
// Input (1, 1) has length 1.41 and becomes about (0.71, 0.71), so diagonals are no faster; shorter
// input passes unchanged and walks slower.
Vector3 ClampLength(Vector3 v, float max) {
    float m = v.magnitude();
    return m > max ? v * (max / m) : v;
}
}  // namespace

// Subtracting the dead zone makes input start from 0 at its edge: 27.5 gives 0.5, 40 gives 1. Past
// 40 it exceeds 1, and the clamp in Move cuts it.
float PlayerMovement::StickAxis(float knob) {
    if (knob > kStickDeadZone) return (knob - kStickDeadZone) / kStickRange;
    if (knob < -kStickDeadZone) return (knob + kStickDeadZone) / kStickRange;
    return 0.0f;
}

// Boots win over dream mode, but a crawling child gets the crawl speeds even with them on.
float PlayerMovement::SpeedFor(bool dreamMode, bool standing, bool boots) {
    if (boots && standing) return kBootsSpeed;
    if (dreamMode) return standing ? kDreamStandSpeed : kDreamCrawlSpeed;
    return standing ? kStandSpeed : kCrawlSpeed;
}

void PlayerMovement::Awake() {
    // The child's; a doll's mover does not take its place.
    if (!instance) instance = this;
}

MyController* PlayerMovement::Body() const {
    if (MyController* body = PlayersManager::Current()) return body;
    return gameObject()->GetComponent<MyController>();
}

Vector2 PlayerMovement::ReadInput() const {
    if (pc && !testMobileMode) return {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    if (!joystick || !joystick->knob) return Vector2::zero();
    Vector3 knob = joystick->knob->transform().localPosition;
    return {StickAxis(knob.x), StickAxis(knob.y)};
}

// After every other per-frame step.
void PlayerMovement::LateUpdate() {
    if (CinematicsManager::Showing()) return;
    if (PlayersManager::instance && PlayersManager::instance->isBaby) return;
    if (SimpleSmoothMouseLook::instance && SimpleSmoothMouseLook::instance->minigameMode) return;
    if (MyController* body = Body()) Move(*body, ReadInput());
    if (m_Camera && eyesPosition) m_Camera->transform().SetPosition(eyesPosition->transform().position());
}

void PlayerMovement::Move(MyController& body, Vector2 input) {
    CharacterController* capsule = body.controller.get();
    if (!capsule || !capsule->isActiveAndEnabled()) return;
    const Transform& t = body.transform();
    const float dt = Time::deltaTime();
    movementSpeed = SpeedFor(DreamModeManager::IsOn(), body.standup, usingBoots);

    // Climbing returns before the river, the fall and the trampoline are added. The look's forward
    // carries its pitch, so pushing forward while looking up climbs.
    if (onLadder || boosted) {
        Vector3 look = SimpleSmoothMouseLook::instance ? SimpleSmoothMouseLook::instance->transform().forward() : t.forward();
        movementSpeed = kClimbSpeed;
        Vector3 climb = ClampLength(t.right() * input.x + look * input.y, 1.0f) * kClimbSpeed;
        capsule->Move(climb * dt);
        return;
    }
    Vector3 velocity = ClampLength(t.forward() * input.y + t.right() * input.x, 1.0f) * movementSpeed;
    // Added after the clamp, so the push comes on top of the walking speed.
    velocity.x += riverForce;
    velocity.y = 0;
    if (applyGravity && !body.jumpActionEnabled) velocity.y = -gravity_factor;
    capsule->Move(velocity * dt + trampolineVector);
}
