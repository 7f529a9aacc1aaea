/*
 * Keeps the gun's magazine and fires from it. A shot picks a random unused ball, marks it used and
 * launches it from one or two muzzles; when no unused ball is left, the gun turns empty and the
 * recharge button replaces the shoot button. hasAmmunition decides which button ShowOwnButton
 * offers. Taking the gun or leaving a hiding place shows that button, while entering one, dropping
 * the gun or dying hides both.
 */
#include "player/GumgunTakeable.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "level/LevelShape.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/ShootBehaviour.h"
#include "screens/GameUIController.h"

namespace {
// No body under control counts as not hidden.
bool BodyHidden() {
    MyController* body = PlayersManager::Current();
    return body && body->isHidden;
}
constexpr auto Show = &GameUIController::Show;
}  // namespace

void GumgunTakeable::Awake() {
    // The balls' objects, as the level gives them beside their shapes and colours.
    if (gumBalls.size() < gumBallObjects.size()) gumBalls.resize(gumBallObjects.size());
    for (size_t i = 0; i < gumBallObjects.size(); ++i) gumBalls[i].ball = gumBallObjects[i];
}

void GumgunTakeable::Shoot() { ShootFromShootPoint(); }

void GumgunTakeable::ShootFromShootPoint() {
    // Places of the unused balls, so that the draw cannot land on a spent one. If balls 0 and 2 of
    // three are unused, the list is {0, 2} and the draw picks an entry of it, not a ball number.
    std::vector<size_t> candidates;
    for (size_t i = 0; i < gumBalls.size(); ++i)
        if (!gumBalls[i].used) candidates.push_back(i);
    if (candidates.empty() || !shootPoint) return;
    GumBallData& ball = gumBalls[candidates[Random::Range(0, static_cast<int>(candidates.size()))]];
    // In dev mode the ball stays unused, so the check at the end finds it and the gun does not run
    // empty.
    if (!dev) {
        ball.used = true;
        if (ball.ball) ball.ball->SetActive(false);
    }
    lastShots_.clear();
    ShootBehaviour* first = Fire(*shootPoint, ball);
    if (first) lastShots_.push_back(first);
    if (shootPoint2) {
        ShootBehaviour* second = Fire(*shootPoint2, ball);
        if (second) lastShots_.push_back(second);
        // The two projectiles of one shot would otherwise be able to hit each other.
        if (first && second) {
            auto* a = first->gameObject()->GetComponent<BoxCollider>();
            auto* b = second->gameObject()->GetComponent<BoxCollider>();
            if (a && b) Physics::IgnoreCollision(a, b, true);
        }
    }
    // One unused ball is enough to keep the gun charged.
    for (const GumBallData& b : gumBalls)
        if (!b.used) return;
    WastedAmmunition();
}

ShootBehaviour* GumgunTakeable::Fire(const GameObject& muzzle, const GumBallData& ball) {
    ShootBehaviour* shot = ShootBehaviour::Launch(shootTemplate, muzzle.transform(), ball, kShotImpulse, kShotLife);
    // Without a projectile there is no sound, and the null result is left out of lastShots_ by the
    // caller.
    if (shot)
        if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint("hit_nun", transform().position(), kShotVolume);
    return shot;
}

void GumgunTakeable::WastedAmmunition() {
    if (ammunitionGraphics) ammunitionGraphics->SetActive(false);
    hasAmmunition = false;
    Show(&GameUIController::shootButton, false);
    Show(&GameUIController::rechargeGunButton, true);
}

// Refills the magazine but touches no button; that is left to the callers, since the gun may be
// recharged while its holder hides.
void GumgunTakeable::Reload() {
    if (ammunitionGraphics) ammunitionGraphics->SetActive(true);
    hasAmmunition = true;
    for (GumBallData& b : gumBalls) {
        b.used = false;
        if (b.ball) b.ball->SetActive(true);
    }
}

void GumgunTakeable::ChargeAmmnunitionWithVideo() {
    Reload();
    // For a hidden body the button waits until OnExitHide, which then picks it by hasAmmunition.
    if (!BodyHidden()) Show(&GameUIController::shootButton, true);
}

void GumgunTakeable::ChargeAmmnunitionByChilds() { Reload(); }

void GumgunTakeable::ShowOwnButton() {
    Show(hasAmmunition ? &GameUIController::shootButton : &GameUIController::rechargeGunButton, true);
}

void GumgunTakeable::HideButtons() {
    Show(&GameUIController::shootButton, false);
    Show(&GameUIController::rechargeGunButton, false);
}

void GumgunTakeable::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    // The button must be decided here as well, because an item can be touched while the body is
    // hidden.
    if (!BodyHidden()) ShowOwnButton();
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
}

void GumgunTakeable::OnEnterHide() {
    HideButtons();
    TakeableObject::OnEnterHide();
}

void GumgunTakeable::OnExitHide() {
    ShowOwnButton();
    TakeableObject::OnExitHide();
}

void GumgunTakeable::OnReleaseItem() {
    HideButtons();
    TakeableObject::OnReleaseItem();
}

void GumgunTakeable::Release() {
    HideButtons();
    TakeableObject::Release();
}

void GumgunTakeable::ReleaseOnDied() {
    HideButtons();
    TakeableObject::ReleaseOnDied();
}
