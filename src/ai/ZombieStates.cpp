// The nun's states: the entry actions of each, the timers that end the standing states, her wandering,
// and what she does when a path is ready or when she arrives.
#include "ai/NunSenses.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/tween/Tweens.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "level/GarageDoorButtonBehaviour.h"
#include "screens/TutorialController.h"

namespace {

using S = ZombieBehaviour::NunState;
using A = ZombieBehaviour::ZombieAnimation;

// Runs her state machine. ChangeState is the common way in: it settles the old state's door and
// tween and calls EnterState, which applies a row of kEntries and then the state's own actions.
// Standing states end by timers whose Finish methods first check that she is still in that state.
// Moves work differently: a request names a state, OnPathComplete enters it once the path is
// ready, and OnTargetReached picks what follows. StartRandomWay and WanderIn supply the points she
// wanders to between pursuits.
constexpr float kIdleMin = 2.0f, kIdleMax = 4.0f;          // s she stands before wandering
constexpr float kSeenPauseMin = 0.5f, kSeenPauseMax = 1.0f;  // s she stares before a far chase
constexpr float kScreamWithin = 4.0f;                       // m: closer, she screams at once
constexpr float kStartPrayLength = 30.0f;                   // s of the start-of-day prayer
constexpr float kStandingReach = 0.3f;   // end-reached distances, m
constexpr float kChaseReach = 0.4f;
constexpr float kSearchReach = 0.6f;
constexpr float kWanderReach = 0.5f;
constexpr float kChildReach = 1.0f;

}  // namespace

bool ZombieBehaviour::Pursuing() const {
    return state == S::FOLLOWING_PLAYER || state == S::FOLLOWING_LAST_SEEN_POSITION ||
           state == S::FOLLOWING_LAST_HEARD_POSITION;
}

// Leaving ATTACK or DEAD takes a direct write to state, as RecoverNun does. Asking for the state
// she is already in runs its entry actions again.
void ZombieBehaviour::ChangeState(NunState desiredState, const std::string& reason) {
    if (state == S::ATTACK || state == S::DEAD) return;
    if (openingDoor) ResolveOpeningDoor();
    Record(state, desiredState, reason);
    state = desiredState;
    // Stops movement begun in the old state from carrying on into the new one.
    Tweens::Kill(&transform());
    EnterState();
}

namespace {

// What entering a state sets: can-move, the end-reached distance, the target kind and the animation;
// kKeep leaves a value as it was. Animations are asked for without forcing, so a crawl goes on.
constexpr int kKeep = -1;
// One row per state. FOLLOWING_PLAYER, for example, turns movement on, sets the reach to 0.4 m and
// the target to PLAYER, and asks for RUN, which in SetAnimation brings maxSpeed 2.4.
struct Entry {
    S state;
    int canMove;  // 1 on, 0 off, kKeep
    float reach;  // m, kKeep
    int target;   // a NunTarget, kKeep
    A animation;  // NONE: none asked for
};
using T = ZombieBehaviour::NunTarget;
constexpr int kPlayer = static_cast<int>(T::PLAYER), kRandom = static_cast<int>(T::RANDOM);
constexpr Entry kEntries[] = {
    {S::IDLE, 0, kStandingReach, kKeep, A::IDLE},
    {S::LOOKING_AROUND, 0, kStandingReach, kKeep, A::LOOKING},
    {S::SEEN_PLAYER, kKeep, kKeep, kPlayer, A::NONE},
    {S::FOLLOWING_PLAYER, 1, kChaseReach, kPlayer, A::RUN},
    // She walks to the spot where she saw him hide, also when she saw it standing (can-move off).
    {S::GO_TO_HIDE, 1, kKeep, kKeep, A::NONE},
    {S::FOLLOWING_LAST_SEEN_POSITION, 1, kSearchReach, kPlayer, A::RUN},
    {S::FOLLOWING_LAST_HEARD_POSITION, 1, kSearchReach, static_cast<int>(T::NOISE), A::RUN},
    {S::RANDOM_WAY, 1, kWanderReach, kRandom, A::WALK},
    {S::LOOKING_DOLL, 0, kStandingReach, kKeep, A::IDLE},
    {S::ON_GUM_FEET, 0, kKeep, kKeep, A::GUM_FEET},
    {S::OPEN_GARAGE, 1, kStandingReach, kRandom, A::RUN},
    {S::START, 0, kKeep, kKeep, A::START_PRAY},
    {S::START_BURN, 0, kKeep, kRandom, A::LOOK_FIRE},
    {S::BURNING, 1, kKeep, kRandom, A::RUN},
    {S::FOLLOWING_CHILD, 1, kChildReach, static_cast<int>(T::CHILD), A::RUN},
    {S::CINEMATIC_POSITION, 1, kChaseReach, static_cast<int>(T::CINEMATIC_POSITION), A::WALK},
};

}  // namespace

// The entry actions of the state just entered: the table above, then what else the state does.
void ZombieBehaviour::EnterState() {
    // A state without a row, such as GO_TO_PRAY, keeps all four values from the state before.
    for (const Entry& e : kEntries) {
        if (e.state != state) continue;
        if (e.canMove != kKeep) canMove = e.canMove == 1;
        if (e.reach != kKeep) endReachedDistance = e.reach;
        if (e.target != kKeep) targetType = static_cast<NunTarget>(e.target);
        // Without force, a crawling nun who starts a chase keeps CRAWL and its speed of 1.0.
        if (e.animation != A::NONE) SetAnimation(e.animation);
        break;
    }
    switch (state) {
        case S::IDLE:
            // The IDLE row keeps the target kind, so RANDOM here was set by an earlier state.
            // tarareo then has a chance of 25%, susurrar 0.75 * 0.25, about 19%, and silence about
            // 56%.
            if (targetType == NunTarget::RANDOM && MayTalk()) {
                if (Random::value() > 0.75f) Talk("tarareo", true);
                else if (Random::value() > 0.75f) Talk("susurrar", true);
            }
            // The dog skips the pause. Otherwise a pending timer is kept, so entering IDLE again
            // does not lengthen the wait.
            if (specialBehaviour == SpecialBehaviour::DOG) FinishIdle();
            else if (!IsInvoking("FinishIdle")) Invoke("FinishIdle", Random::Range(kIdleMin, kIdleMax), [this] { FinishIdle(); });
            break;
        case S::LOOKING_AROUND: {
            if (MayTalk() && Random::value() > 0.5f) Talk("whisper", false);
            const AnimationClip* look = anim ? anim->GetClip("look_around") : nullptr;
            if (!IsInvoking("FinishLookingAround"))
                Invoke("FinishLookingAround", look ? look->length : 4.0f, [this] { FinishLookingAround(); });
            break;
        }
        case S::SEEN_PLAYER: EnterSeenPlayer(); break;
        case S::FOLLOWING_LAST_SEEN_POSITION:
            Tweens::Kill(&transform());
            StopPlayingClip();
            break;
        case S::FOLLOWING_PLAYER:
        case S::FOLLOWING_LAST_HEARD_POSITION:
        case S::FOLLOWING_CHILD:
        case S::CINEMATIC_POSITION: StopPlayingClip(); break;
        case S::RANDOM_WAY:
            if (MayTalk() && Random::value() > 0.75f) Talk("tarareo", false);
            break;
        case S::LOOKING_DOLL:
            if (MayTalk() && Random::value() > 0.5f) Talk("whisper", false);
            break;
        case S::START: Invoke("FinishStartPray", kStartPrayLength, [this] { FinishStartPray(); }); break;
        case S::ON_GUM_FEET: EnterGumFeet(); break;
        case S::START_BURN: EnterStartBurn(); break;
        case S::BURNING: EnterBurning(); break;
        default: break;
    }
}

// She has just noticed the player: a stare and the tension sting when he is far and sees her, a scream
// when he is near, then the chase (at once, or after the stare).
void ZombieBehaviour::EnterSeenPlayer() {
    MyController* player = PlayersManager::Current();
    targetPosition = NunSenses::PlayerFeet();
    lastTimeSeenPlayer = Time::time();
    StopPlayingClip();
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->StopAllOfSound("gameplay_stinger");
    if (player) ++player->seenByNunTimes;
    // On a ladder there is no stare or scream and canMove stays as it was; the chase is chosen at
    // once.
    if (!onLadder) {
        canMove = false;
        if (IsInPlayersFOV()) {
            if (distanceToPlayer > kScreamWithin) {
                // A crawling nun gets no stare: with a player 6 m off who faces her, the sting
                // plays and she goes on at once, while a standing one waits 0.5 to 1 s.
                const bool idleSet = !Crawling();
                if (idleSet) SetAnimation(A::IDLE, "idle1");
                if (sound) sound->PlaySound("tension");
                OnPlayerSeenNun();
                if (idleSet) {
                    Invoke("FinishSeenPlayer", Random::Range(kSeenPauseMin, kSeenPauseMax), [this] { FinishSeenPlayer(); });
                    // Skips the FinishSeenPlayer below, which would cut the stare short.
                    return;
                }
            } else {
                if (sound)
                    sound->PlaySound3DAtPoint("nun_scream", eyesTrans ? eyesTrans->transform().position() : transform().position());
                OnPlayerSeenNun();
            }
        }
    }
    FinishSeenPlayer();
}

// Refuses while one of the three voice groups is playing, so her voices do not overlap, and when
// the player is on another level, judged by height alone.
bool ZombieBehaviour::MayTalk() const {
    SoundManager* sound = SoundManager::Instance();
    MyController* player = PlayersManager::Current();
    if (!sound || !player) return false;
    if (sound->IsSoundGroupPlaying("tarareo") || sound->IsSoundGroupPlaying("susurrar") ||
        sound->IsSoundGroupPlaying("whisper"))
        return false;
    return std::fabs(player->transform().position().y - transform().position().y) < NunSenses::kSameFloorHeight;
}

void ZombieBehaviour::Talk(const std::string& group, bool followEyes) {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    Transform& from = followEyes && eyesTrans ? eyesTrans->transform() : transform();
    sound->PlaySound3DFollowTransform(group, from, 1.0f);
}

void ZombieBehaviour::StopPlayingClip() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound) return;
    sound->StopSoundsOfTransform(transform(), "tarareo");
    sound->StopSoundsOfTransform(transform(), "susurrar");
    // Talk may have tied the voice to her eyes instead of her body, so both are stopped; whisper
    // is left to play out.
    if (eyesTrans) {
        sound->StopSoundsOfTransform(eyesTrans->transform(), "tarareo");
        sound->StopSoundsOfTransform(eyesTrans->transform(), "susurrar");
    }
}

void ZombieBehaviour::FinishIdle() {
    // ChangeState does not cancel the timer, so it may fire in another state.
    if (state != S::IDLE) return;
    // A stored goal comes first: she heads for targetPosition again in that state, and clearing it
    // lets the next pause end in wandering.
    if (lastImportantState != S::NONE) {
        const NunState resume = lastImportantState;
        TryToSetTargetPosition(targetPosition, resume);
        lastImportantState = S::NONE;
        return;
    }
    // COMUN_ZONE_TO_NUN comes up in 50% of cases and the other two in 25% each; during the
    // tutorial COMUN_ZONES takes the whole second half.
    if (Random::value() > 0.5f) StartRandomWay(RandomPlaceType::COMUN_ZONE_TO_NUN);
    else if (Random::value() > 0.5f && !TutorialController::IsOn()) StartRandomWay(RandomPlaceType::ROOM_NEAR_NUN);
    else StartRandomWay(RandomPlaceType::COMUN_ZONES);
}

void ZombieBehaviour::FinishLookingAround() {
    if (state == S::LOOKING_AROUND) StartRandomWay(RandomPlaceType::NEAR_PLAYER);
}

void ZombieBehaviour::FinishSeenPlayer() {
    if (state != S::SEEN_PLAYER) return;
    // Sight keeps updating canSeePlayer during the stare, so this asks whether he is in sight now,
    // not when she noticed him.
    if (canSeePlayer) StartFollowingPlayer();
    else StartFollowingLastSeenPosition(true);
}

void ZombieBehaviour::FinishStartPray() {
    if (state != S::START) return;
    // StartRandomWay only requests a path, so she waits in IDLE until OnPathComplete enters
    // RANDOM_WAY.
    ChangeState(S::IDLE, "start prayer over");
    StartRandomWay(RandomPlaceType::COMUN_ZONE_TO_NUN);
}

void ZombieBehaviour::StartRandomWay(RandomPlaceType type) {
    if (lastRandomWayFailed) type = RandomPlaceType::COMUN_ZONES;
    randomPlaceType = type;
    const PositionsController* places = PositionsController::instance;
    if (!places) return;
    const PositionData* place = nullptr;
    switch (type) {
        case RandomPlaceType::NEAR_PLAYER: place = places->GetRoomNearPlayer(); break;
        case RandomPlaceType::ROOM_NEAR_NUN: place = places->GetNearRoomTo(Feet()); break;
        case RandomPlaceType::COMUN_ZONES: place = places->GetRandomComunZoneTo(Feet()); break;
        case RandomPlaceType::NEAR_NOISE: place = places->GetNearRoomTo(lastNoisePosition); break;
        case RandomPlaceType::COMUN_ZONE_TO_NUN: place = places->GetComunZoneTo(Feet()); break;
        // place stays null, so WanderIn logs it and she gets no new move.
        case RandomPlaceType::NONE: break;
    }
    WanderIn(place, type);
}

// One point of the place, chosen uniformly, snapped onto the navigation mesh.
void ZombieBehaviour::WanderIn(const PositionData* place, RandomPlaceType kind) {
    randomPlaceType = kind;
    if (!place || place->points.empty()) {
        Log::Debug("ZombieBehaviour", "no place to wander to");
        return;
    }
    // The upper bound is left out: with 3 points the index is 0, 1 or 2.
    const Ref<GameObject>& point = place->points[Random::Range(0, static_cast<int>(place->points.size()))];
    if (!point) return;
    Vector3 p = point->transform().position();
    if (NavMesh* mesh = NavigationSystem::CurrentMesh()) {
        const NavMesh::Hit hit = mesh->NearestPoint(p, false);
        if (hit.found) p = hit.position;
    }
    currentRandomPosition = p;
    TryToSetTargetPosition(p, S::RANDOM_WAY);
}

// The path is ready: the state the move request named is entered now.
void ZombieBehaviour::OnPathComplete(const NavPath&) {
    // While she burns, the state a request named is ignored: a path asked for earlier for
    // RANDOM_WAY still enters BURNING.
    if (state == S::START_BURN || state == S::BURNING) {
        ChangeState(S::BURNING, "path while burning");
        needChange = false;
    } else if (state == S::ON_GUM_FEET || Dizzy()) {
        // Stuck or dizzy, she forgets the requested state, so a path that was under way cannot
        // free her.
        nextState = state;
        needChange = false;
    } else if (needChange) {
        // A path that completes with needChange off changes no state, so a route renewed within
        // the same state does not run its entry actions again.
        needChange = false;
        ChangeState(nextState, "path ready");
    }
}

void ZombieBehaviour::OnTargetReached() {
    switch (state) {
        case S::GO_TO_PRAY: StartPraying(); break;
        case S::FOLLOWING_LAST_SEEN_POSITION:
            // LOOKING_AROUND asks for its animation unforced, which a crawl would refuse, so a
            // crawling nun moves on instead.
            if (animState != A::CRAWL) ChangeState(S::LOOKING_AROUND, "at the last seen position");
            else StartRandomWay(RandomPlaceType::NEAR_PLAYER);
            break;
        case S::FOLLOWING_PLAYER: StartRandomWay(RandomPlaceType::NEAR_PLAYER); break;
        case S::FOLLOWING_LAST_HEARD_POSITION: ArrivedAtHeardNoise(); break;
        case S::OPEN_GARAGE:
            if (lastGarageButton) lastGarageButton->Touched(false, false, nullptr);
            // With an important state stored, the button was a detour and she goes on toward
            // targetPosition in that state.
            if (lastImportantState != S::NONE) TryToSetTargetPosition(targetPosition, lastImportantState);
            else ChangeState(S::IDLE, "garage button pressed");
            break;
        case S::RANDOM_WAY: ChangeState(S::IDLE, "wander done"); break;
        case S::BURNING: {
            const PositionsController* places = PositionsController::instance;
            // She runs on from place to place: the request names BURNING itself, so OnPathComplete
            // enters it again. With no place available she gets no new target.
            if (GameObject* p = places ? places->GetRandomAvailableComunPosition() : nullptr)
                TryToSetTargetPosition(p->transform().position(), S::BURNING);
            break;
        }
        case S::FOLLOWING_CHILD: AttackChild(); break;
        case S::CINEMATIC_POSITION:
            // The state stays CINEMATIC_POSITION; she stands there until something else changes
            // it.
            canMove = false;
            SetAnimation(A::IDLE, "idle1");
            break;
        default: break;
    }
}
