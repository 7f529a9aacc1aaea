/*
 * Gives the nun's animation clips their effects: Start binds event names to the methods here, and
 * the clip player calls them as the clips reach those events. Step methods compare the player's
 * position with that of the nun and play a sound only when he is close enough in height. Blows end
 * either in a child's ragdoll or in the player's death, which both player-killing events reach
 * through the same helper.
 */
#include "ai/NunAnimation.h"

#include <cmath>

#include "ai/ChildBehaviour.h"
#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "player/CameraMoveAnimation.h"
#include "player/MyController.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayersManager.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"

namespace {

constexpr float kStepHeard = 1.5f;                         // height difference, m
constexpr float kClimbHeardHeight = 2.5f, kClimbHeardAcross = 2.0f;  // m

void Play(const std::string& group, const Vector3& at, float volume = 1.0f) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint(group, at, volume);
}

// Without an eye object the sound comes from her own position.
Vector3 EyesOf(const ZombieBehaviour& nun) {
    return nun.eyesTrans ? nun.eyesTrans->transform().position() : nun.transform().position();
}

// The scene's one ragdoll, which the camera holder keeps.
void PlayerDiesByNun() {
    PlayerRagDollBehaviour* ragdoll = nullptr;
    if (CameraMoveAnimation* holder = CameraMoveAnimation::instance) ragdoll = holder->playerRagDoll.get();
    // Searches the scene only when the camera holder is absent or has no ragdoll.
    if (!ragdoll) ragdoll = GameObject::FindObjectOfType<PlayerRagDollBehaviour>();
    if (ragdoll) ragdoll->OnDie(PlayerRagDollBehaviour::DieType::NUN);
}

}  // namespace

void NunAnimation::Step() {
    MyController* player = PlayersManager::Current();
    ZombieBehaviour* main = NunsManager::MainNun();
    if (!player || !nun || !main) return;
    // The height is measured from this model's nun, but the sound comes from the main nun's eyes.
    // A difference of 1.2 m is heard, 1.5 m is not.
    if (std::fabs(player->transform().position().y - nun->transform().position().y) < kStepHeard)
        Play(stepSound, EyesOf(*main));
}

void NunAnimation::ClimbStep() {
    MyController* player = PlayersManager::Current();
    ZombieBehaviour* main = NunsManager::MainNun();
    if (!player || !nun || !main) return;
    const Vector3 p = player->transform().position(), n = nun->transform().position();
    // A box rather than a radius: 1.9 m off on both x and z still passes, although that is about
    // 2.7 m away.
    if (std::fabs(p.y - n.y) < kClimbHeardHeight && std::fabs(p.x - n.x) < kClimbHeardAcross &&
        std::fabs(p.z - n.z) < kClimbHeardAcross)
        Play(climbSound, main->transform().position());
}

// Her crawling step: on open ground where she could stand, or in a low passage.
void NunAnimation::CrawlStep() {
    MyController* player = PlayersManager::Current();
    if (!player || !nun) return;
    // Unlike Step, this needs no main nun: the sound comes from this model's own nun, and whether
    // she could stand up here picks the group.
    if (std::fabs(player->transform().position().y - nun->transform().position().y) < kStepHeard)
        Play(nun->CanStandup() ? crawlStepGround : crawlStep, EyesOf(*nun));
}

void NunAnimation::Smash() { Play(smashSound, transform().position(), 0.7f); }

// A blow on a child throws only that child, without a blast.
void NunAnimation::CameraSmash() {
    if (!GameUIController::instance) return;
    // Returns even when lastChild is empty, so a blow meant for a child never kills the player.
    if (nun && nun->killChild) {
        if (nun->lastChild) nun->lastChild->StartRagDoll(Vector3::zero());
        return;
    }
    PlayerDiesByNun();
}

void NunAnimation::HitPlayerCrawling() { PlayerDiesByNun(); }

// The grave opening in the cemetery game over.
void NunAnimation::SoundTomb() {
    CinematicsManager* cinematics = CinematicsManager::instance;
    if (cinematics && cinematics->tumbaCemeteryForGameOver)
        Play("woodPlankDoorOpen", cinematics->tumbaCemeteryForGameOver->transform().position());
    else
        Log::Debug("NunAnimation", "no tomb for the cemetery game over's sound");
}

void NunAnimation::UseShovel() { Play("shovel", transform().position()); }

void NunAnimation::Start() {
    Animation* clips = gameObject()->GetComponent<Animation>();
    // The clip player may sit on the nun instead of on this model; with neither, no event is
    // bound.
    if (!clips && nun) clips = nun->anim.get();
    if (!clips) return;
    // The strings must match the event names in the clips, so renaming a method leaves its string
    // alone.
    const std::pair<const char*, void (NunAnimation::*)()> events[] = {
        {"Step", &NunAnimation::Step},           {"ClimbStep", &NunAnimation::ClimbStep},
        {"CrawlStep", &NunAnimation::CrawlStep}, {"Smash", &NunAnimation::Smash},
        {"CameraSmash", &NunAnimation::CameraSmash}, {"HitPlayerCrawling", &NunAnimation::HitPlayerCrawling},
        {"SoundTomb", &NunAnimation::SoundTomb},     {"UseShovel", &NunAnimation::UseShovel},
    };
    // The method pointer is copied into the callback because the table is gone once Start returns.
    for (const auto& [name, method] : events) clips->RegisterAnimationEvent(this, name, [this, m = method] { (this->*m)(); });
}
