// The nun's sight, field of view and hearing.
#include "ai/NunSenses.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "player/FastHide.h"
#include "player/HiddenElement.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "level/OpenCloseBehaviour.h"
#include "screens/TutorialController.h"

namespace {

constexpr float kStandingEyeHeight = 0.7f;   // the sight ray starts this far above her feet while she stands, m
constexpr float kBelowPlayersEyes = 0.2f;    // the ray aims this far below the child's eyes, m
constexpr float kLockerSightLength = 8.0f;   // m
constexpr float kNoisePauseBeyond = 6.0f;    // a noise farther than this makes her stand and listen first, m

}  // namespace

using NunSenses::DollDriven;
using NunSenses::FeetOf;

Vector3 ZombieBehaviour::SightOrigin() const {
    return transform().position() + (standup ? Vector3::up() * kStandingEyeHeight : Vector3::zero());
}

float ZombieBehaviour::GetDistanceBetween(const Vector3& a, const Vector3& b) const {
    return NunSenses::FloorAwareDistance(a, b, NunSenses::kNunFloorPenalty);
}

bool ZombieBehaviour::IsInFOV() {
    MyController* player = PlayersManager::Current();
    if (!player) return isInFov = false;
    const bool headTurns = state == NunState::IDLE || state == NunState::LOOKING_AROUND;
    const Transform& view = (headTurns && eyesTrans) ? eyesTrans->transform() : transform();
    isInFov = NunSenses::WithinAngle(view.position(), view.forward(), player->transform().position(),
                                     NunSenses::FieldOfViewDegrees(specialBehaviour));
    return isInFov;
}

bool ZombieBehaviour::FOVToTransform(const Transform& t) const {
    return NunSenses::WithinAngle(transform().position(), transform().forward(), t.position(), NunSenses::kFovDegrees);
}

bool ZombieBehaviour::IsInPlayersFOV() const {
    MyController* player = PlayersManager::Current();
    if (!player) return false;
    const Transform& p = player->transform();
    return NunSenses::WithinAngle(p.position(), p.forward(), transform().position(), NunSenses::kPlayersFovDegrees);
}

bool ZombieBehaviour::CanSeeCollider(const BoxCollider& box) const {
    if (!eyesTrans) return false;
    const Vector3 from = eyesTrans->transform().position();
    const Vector3 centre = box.transform().TransformPoint(box.center);
    RaycastHit hit;
    return Physics::Raycast(from, (centre - from).normalized(), hit, kLockerSightLength, layersToCheckifSeePlayer) &&
           hit.collider == &box;
}

// Sets canSeePlayer for this tick; runs every decision tick.
void ZombieBehaviour::Sight() {
    canSeePlayer = false;
    PlayersManager* players = PlayersManager::instance;
    MyController* player = PlayersManager::Current();
    PlayerController* child = players ? players->GetChild() : nullptr;
    if (!player) return;
    MyController* doll = DollDriven() ? player : nullptr;
    if ((child && child->isHidden) || ghostMode) {
        // In ghost mode the player is never seen, but the driven doll still draws her look.
        if (ghostMode && doll) DollTest(*doll, true);
        return;
    }
    if (state == NunState::START_BURN || state == NunState::BURNING) return;
    if (child && child->isOnLaundry && child->usingMask && !seenPlayerUsingMask) return;

    Vector3 target = player->transform().position();
    if (!doll && player->eyesTrans) target = player->eyesTrans->transform().position() - Vector3::up() * kBelowPlayersEyes;
    const NunSenses::SightHit hit = NunSenses::CastSightRay(SightOrigin(), target, distanceToSeePlayer, layersToCheckifSeePlayer);
    canSeePlayer = hit.player;
    if (hit.blocker) {
        Log::Debug("ZombieBehaviour", "detecta el collider que bloquea el paso!");
        if (state != NunState::IDLE && state != NunState::RANDOM_WAY) ChangeState(NunState::IDLE, "sight blocker");
    }
    if (doll) {
        DollTest(*doll, false);
        canSeePlayer = false;  // she never chases the doll
    }
}

// Whether she starts or stops staring at the driven doll. Outside ghost mode the sight ray of this tick
// decides what she sees; in ghost mode a ray of its own toward the doll.
void ZombieBehaviour::DollTest(MyController& doll, bool ghost) {
    const Vector3 at = doll.transform().position();
    bool seen = canSeePlayer;
    if (ghost) {
        if (state == NunState::START_BURN || state == NunState::BURNING) return;
        seen = NunSenses::CastSightRay(SightOrigin(), at, distanceToSeePlayer, layersToCheckifSeePlayer).player;
    }
    const float d = GetDistanceBetween(at, Feet());
    switch (NunSenses::ReactToDoll(state == NunState::LOOKING_DOLL, d, seen, ghost)) {
        case NunSenses::DollReaction::START_LOOKING: ChangeState(NunState::LOOKING_DOLL, "saw the doll"); break;
        case NunSenses::DollReaction::STOP_LOOKING: ChangeState(NunState::RANDOM_WAY, "lost the doll"); break;
        case NunSenses::DollReaction::NONE: break;
    }
}

// A noise reaches her; the registry calls it for every noise of the level.
void ZombieBehaviour::AddNoise(const Vector3& n, float loudness, const std::string&) {
    if (TutorialController::IsOn() || state == NunState::ON_GUM_FEET || Dizzy() || !NunSenses::ListensIn(state)) return;
    currentNoiseDistance += loudness;
    noiseDistanceToNunAtNoiseMoment = GetDistanceBetween(n, transform().position());
    const bool goingToNoise = targetType == NunTarget::NOISE;
    if (goingToNoise && !(n == lastNoisePosition)) {
        if (onLadder) return;
        TryToSetTargetPosition(n, NunState::FOLLOWING_LAST_HEARD_POSITION);
        lastNoisePosition = n;
        return;
    }
    if (goingToNoise) return;
    lastNoisePosition = n;
    if (NunSenses::HearsNoise(currentNoiseDistance, noiseDistanceToNunAtNoiseMoment, specialBehaviour) && !onLadder)
        StartCoroutine("HeardNoiseRoutine", HeardNoiseRoutine());
}

// What she heard fades by 0.5 every second.
Routine ZombieBehaviour::NoiseBehaviour() {
    for (;;) {
        co_await WaitForSeconds(1.0f);
        currentNoiseDistance = NunSenses::DecayedNoise(currentNoiseDistance);
    }
}

// One reaction to a heard noise: she gives up the door she was opening and stops; a far noise she
// listens to for a moment, standing still, before she walks there.
Routine ZombieBehaviour::HeardNoiseRoutine() {
    if (openingDoor) ResolveOpeningDoor();
    Tweens::Kill(&transform());
    SetStatePlain(NunState::HEAR_NOISE, "heard a noise");
    targetType = NunTarget::NOISE;
    canMove = false;
    if (noiseDistanceToNunAtNoiseMoment > kNoisePauseBeyond) {
        if (Crawling()) SetAnimation(ZombieAnimation::IDLE_CRAWL, "", true);
        else SetAnimation(ZombieAnimation::IDLE, "idle1");
        co_await WaitForSeconds(Random::Range(1.0f, 1.5f));
    }
    StartFollowingHeardPosition();
}

void ZombieBehaviour::StartFollowingHeardPosition() {
    if (state == NunState::ON_GUM_FEET || Dizzy()) return;
    SoundManager* sound = SoundManager::Instance();
    MyController* player = PlayersManager::Current();
    if (sound && player && Random::value() > 0.5f && noiseDistanceToNunAtNoiseMoment <= kNoisePauseBeyond &&
        !sound->IsSoundGroupPlaying("tarareo") && !sound->IsSoundGroupPlaying("susurrar") &&
        !sound->IsSoundGroupPlaying("whisper") &&
        std::fabs(player->transform().position().y - transform().position().y) <= NunSenses::kSameFloorHeight)
        sound->PlaySound3DFollowTransform("whisper", transform());
    TryToSetTargetPosition(lastNoisePosition, NunState::FOLLOWING_LAST_HEARD_POSITION);
}

// Timer: she got near the noise but not onto it; she counts as arrived.
void ZombieBehaviour::UnStuckFollowingNoisePosition() {
    if (state == NunState::FOLLOWING_LAST_HEARD_POSITION) ArrivedAtHeardNoise();
}

// At the noise: a hidden player leaves her looking around; a crawling player at her feet is caught;
// else she searches the room nearest the noise.
void ZombieBehaviour::ArrivedAtHeardNoise() {
    MyController* player = PlayersManager::Current();
    if (player && player->isHidden) return ChangeState(NunState::LOOKING_AROUND, "hidden player at the noise");
    if (player && noiseDistanceToNunAtNoiseMoment < 1.0f && !player->standup && distanceToPlayer < 1.2f && !ghostMode &&
        canSeePlayer)
        return AttackPlayer();
    StartRandomWay(RandomPlaceType::NEAR_NOISE);
}

void ZombieBehaviour::OnUsedDoor(OpenCloseBehaviour* door) {
    if (state == NunState::DEAD || Dizzy() || state == NunState::ON_GUM_FEET) return;
    if (!door || door != lastDoor.get()) return;
    if (GetDistanceBetween(NunSenses::PlayerFeet(), Feet()) >= 2.0f || !PlayersManager::Current()) return;
    if (ghostMode) {
        StartRandomWay(RandomPlaceType::COMUN_ZONES);
    } else {
        StartFollowingPlayer();
    }
}

void ZombieBehaviour::OnSawPlayerHidding() {
    sawPlayerHiding = true;
    MyController* player = PlayersManager::Current();
    if (!player || !player->isHidden || !player->currentHide) return;
    if (player->currentHide->HasDoor()) {
        targetPosition = FeetOf(*player);
        TryToSetTargetPosition(targetPosition, NunState::FOLLOWING_LAST_SEEN_POSITION);
        return;
    }
    auto* spot = dynamic_cast<FastHide*>(player->currentHide.get());
    if (spot && spot->nunPositionDiscover)
        TryToSetTargetPosition(spot->nunPositionDiscover->transform().position(), NunState::GO_TO_HIDE);
}

void ZombieBehaviour::CheckInsideLocker(OpenCloseBehaviour& door) {
    targetPosition = door.noisePosition ? door.noisePosition->transform().position() : door.NoisePoint();
    TryToSetTargetPosition(targetPosition, NunState::FOLLOWING_LAST_HEARD_POSITION);
}

void ZombieBehaviour::OnPlayerStartUsingMask() { seenPlayerUsingMask = state == NunState::FOLLOWING_PLAYER; }

// Chase music: louder when she is close; ends 10 s after the player last saw her.
void ZombieBehaviour::OnPlayerSeenNun() {
    if (SoundManager* sound = SoundManager::Instance()) {
        const float volume = distanceToPlayer > 4.0f ? 0.5f : 1.0f;
        bool playing = false;
        for (PlayingSound& voice : sound->PlayingVoices())
            if (voice.group() == "persecution_high") {
                voice.FadeTo(volume, 1.0f);
                playing = true;
            }
        if (!playing) sound->PlaySound("persecution_high", volume);
    }
    CancelInvoke("FinishPersecutionMusic");
    Invoke("FinishPersecutionMusic", 10.0f, [this] { FinishPersecutionMusic(); });
}

void ZombieBehaviour::FinishPersecutionMusic() {
    if (SoundManager* sound = SoundManager::Instance()) sound->FadeOutAllOfSound("persecution_high", 1.0f);
}
