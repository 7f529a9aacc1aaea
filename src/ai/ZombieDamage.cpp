// What gum balls and fire do to the nun: blind after a head hit, stuck after a leg hit, marked after a body
// hit; catching fire and running around burning.
#include <cmath>

#include "ai/NunDamageRules.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace {

// Wait between flames meeting glued feet and CheckFireWithGumFeet, which decides what becomes of
// her.
constexpr float kFireOnGumFeet = 3.0f;        // s
constexpr float kBurnMin = 8.0f, kBurnMax = 12.0f;  // s
constexpr float kBlindRunSpeed = 2.4f;         // m/s
constexpr float kWallCheckEvery = 0.3f;        // s
constexpr float kWallRayDrop = 0.2f, kWallRayLength = 0.8f;  // m
constexpr float kWallTurnSeconds = 0.5f;
// Downward speed while grounded, a steady push that keeps the capsule on the floor when it runs
// downhill.
constexpr float kGroundedFall = -9.0f;         // m/s
constexpr float kGumBelowFeet = 0.03f;         // m

void PlayHit(const Vector3& at) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("hit_nun", at);
}

void ShootGumsStep() {
    if (AchievementsManager* a = AchievementsManager::instance)
        a->OnCompleteAchievementStep(AchievementType::SHOOT_GUMS, AchievementTarget::REPETITION);
}

// The object is switched on first, so that its particle system is active when it is told to play.
void ShowFlames(const Ref<GameObject>& fire) {
    if (!fire) return;
    fire->SetActive(true);
    if (auto* particles = fire->GetComponentInChildren<ParticleSystem>()) particles->Play(true);
}

}  // namespace

void ZombieBehaviour::Hide(const Ref<GameObject>& o) const {
    if (o) o->SetActive(false);
}

// ---- gum ----------------------------------------------------------------------------------------------

void ZombieBehaviour::OnHeadShot() {
    StopAllHerSounds();
    ShootGumsStep();
    if (gumHead) gumHead->SetActive(true);
    PlayHit(transform().position());
    // Sound, achievement step and visible gum come with every head hit; only the blindness depends
    // on her state.
    if (!NunDamageRules::HeadShotDizzies(state)) return;
    canMove = false;
    // Stops a turn still running on her transform, such as the one DizzyWallTurn starts.
    Tweens::Kill(&transform());
    // Must be set before the Dizzy test: the running DoingDizzy loop reads this same timer, so a
    // second hit prolongs it. A second loop would use the time up twice as fast.
    timerToRemoveGum = timeRemoveHeadGum;
    if (Dizzy()) return;  // a second hit only renews the time
    // While this is set DoingIA skips her decision ticks, so the blind run is not overruled by
    // what she sees.
    secondaryState = NunState::ON_DIZZY;
    StartCoroutine("DoingDizzy", DoingDizzy());
}

// The blind run: every frame straight ahead, turning away from walls, until the gum time is used up.
Routine ZombieBehaviour::DoingDizzy() {
    dizzyStepTimer_ = 0.0f;
    while (timerToRemoveGum > 0.0f) {
        // Dead or glued she does not run, but the timer below goes on, so the head gum can wear
        // off while her feet are stuck.
        if (state != NunState::DEAD && state != NunState::ON_GUM_FEET) {
            // True at the start and again after a wall turn, which leaves animState at IDLE; the
            // run is then taken up anew.
            if (animState != ZombieAnimation::RUN && animState != ZombieAnimation::CRAWL &&
                animState != ZombieAnimation::RUN_GUM) {
                if (CanStandup()) {
                    // Played directly because SetAnimation has no clip for RUN_GUM: it would only
                    // change animState.
                    if (anim) anim->CrossFade("run_with_gum");
                    animState = ZombieAnimation::RUN_GUM;
                    maxSpeed = kBlindRunSpeed;
                } else {
                    SetAnimation(ZombieAnimation::CRAWL);
                }
            }
            DizzyRunStep();
            dizzyStepTimer_ += Time::deltaTime();
            if (dizzyStepTimer_ > kWallCheckEvery) {
                dizzyStepTimer_ = 0.0f;
                // The ray starts 0.2 m below her centre and aims at a point 1 m ahead at centre
                // height, so it rises slightly along its 0.8 m.
                const Vector3 from = transform().position() - Vector3::up() * kWallRayDrop;
                const Vector3 to = transform().position() + transform().forward();
                if (Physics::Raycast(from, to - from, kWallRayLength, layersToCheckWhenDizzy,
                                     QueryTriggerInteraction::Ignore))
                    co_await DizzyWallTurn();
            }
        }
        timerToRemoveGum -= Time::deltaTime();
        co_await NextFrame();
    }
    // The end of the blindness also puts out any flames on her.
    Hide(gumHead);
    Hide(fireBody);
    secondaryState = NunState::NONE;
    // If she is still glued, RemoveFeetGum brings her to IDLE later, since secondaryState is NONE
    // by then.
    if (state != NunState::DEAD && state != NunState::ON_GUM_FEET) ChangeState(NunState::IDLE, "gum off her eyes");
}

// Awaited by DoingDizzy, so she neither runs nor loses gum time frame by frame until it returns. A
// crawling nun shows no hit_wall clip but waits out its length all the same.
Routine ZombieBehaviour::DizzyWallTurn() {
    if (animState == ZombieAnimation::RUN_GUM) {
        if (anim) anim->CrossFade("hit_wall");
        // Makes DoingDizzy choose between running and crawling again once the turn is over.
        animState = ZombieAnimation::IDLE;
    }
    const AnimationClip* hit = anim ? anim->GetClip("hit_wall") : nullptr;
    co_await WaitForSeconds(hit ? hit->length : 0.0f);
    const int turn = NunDamageRules::WallTurn(Random::Range(-180, 180), Random::value() < 0.5f);
    // The turn is about the world's vertical and is added to her present heading.
    Tweens::DORotateQuaternion(&transform(), Quaternion::AngleAxis(static_cast<float>(turn), Vector3::up()) *
                                                 transform().rotation(),
                               kWallTurnSeconds);
    co_await WaitForSeconds(kWallTurnSeconds);
    // Only the turn is charged to the gum time, not the clip before it: with 2 s left and a 1 s
    // clip, she comes back after 1.5 s with 1.5 s left.
    timerToRemoveGum -= kWallTurnSeconds;
}

// Moves the capsule directly, since OnHeadShot has cleared canMove. If the sphere finds no ground,
// the normal stays straight up and she runs as on level floor.
void ZombieBehaviour::DizzyRunStep() {
    CharacterController* capsule = controller.get();
    if (!capsule) return;
    Vector3 normal = Vector3::up();
    RaycastHit ground;
    if (Physics::SphereCast(transform().position(), capsule->radius, Vector3::down(), ground, capsule->height / 2,
                            Physics::kAllLayers, QueryTriggerInteraction::Ignore))
        normal = ground.normal;
    // The slope shortens her horizontal pace: running straight up 30 degrees at 2.4 m/s leaves 2.4
    // * 0.75 = 1.8 m/s, as only x and z are used below.
    const Vector3 across = Vector3::ProjectOnPlane(transform().forward(), normal) * maxSpeed;
    const float step = Time::fixedDeltaTime();
    const Vector3 velocity = capsule->isGrounded() ? Vector3(across.x, kGroundedFall, across.z)
                                                   : Vector3(across.x, 0, across.z) + Physics::gravity() * 9.0f * step;
    capsule->Move(velocity * step);
}

void ZombieBehaviour::EnterGumFeet() {
    ShootGumsStep();
    StopAllHerSounds();
    canMove = false;
    if (gumFeet) {
        gumFeet->transform().SetPosition(Feet() - Vector3::up() * kGumBelowFeet);
        gumFeet->SetActive(true);
    }
    PlayHit(transform().position());
    // Not forced, so a crawling nun keeps her crawl animation while she is stuck.
    SetAnimation(ZombieAnimation::GUM_FEET);
    Rearm("RemoveFeetGum", timeRemoveFeetGum, [this] { RemoveFeetGum(); });
    Invoke("CheckFireWithGumFeet", kFireOnGumFeet, [this] { CheckFireWithGumFeet(); });
}

void ZombieBehaviour::RemoveFeetGum() {
    Hide(gumFeet);
    // Still blind: the state is set directly, and the DoingDizzy loop, running all along, moves
    // her again from its next pass and later ends in IDLE.
    if (Dizzy()) state = NunState::ON_DIZZY;
    else if (secondaryState == NunState::NONE) ChangeState(NunState::IDLE, "gum off her feet");
}

// A mark only: neither her state nor canMove changes, so she carries on with what she was doing.
void ZombieBehaviour::OnShotBody() {
    StopAllHerSounds();
    if (gumBody) gumBody->SetActive(true);
    PlayHit(transform().position());
    StartCoroutine("RemoveGumBody", RemoveGumBody());
}

Routine ZombieBehaviour::RemoveGumBody() {
    co_await WaitForSeconds(timeRemoveBodyGum);
    Hide(gumBody);
}

// Timer: flames on glued feet make her collapse; flames elsewhere set her burning.
void ZombieBehaviour::CheckFireWithGumFeet() {
    // Judged by the flames object, not by her state, because a glued nun on fire stays in
    // ON_GUM_FEET.
    const bool burning = fireBody && fireBody->activeSelf();
    if (state == NunState::ON_GUM_FEET && burning) StartRagDollByCar();
    else if (burning) OnBurnt();
}

// ---- fire ---------------------------------------------------------------------------------------------

void ZombieBehaviour::OnBurnt() {
    using R = NunDamageRules::FireReaction;
    switch (NunDamageRules::ForFire(state)) {
        case R::IGNORED: return;
        case R::FLAMES_ON_GUM_FEET:
            ShowFlames(fireBody);
            // Her state is left alone here. If the gum has gone when the timer fires, OnBurnt runs
            // again and judges her new state.
            Invoke("CheckFireWithGumFeet", kFireOnGumFeet, [this] { CheckFireWithGumFeet(); });
            return;
        case R::EXTEND_BURNING:
            // A new burning time of 8 to 12 s counts from this moment; it is not added to what was
            // left.
            Rearm("OnFinishBurnt", Random::Range(kBurnMin, kBurnMax), [this] { OnFinishBurnt(); });
            return;
        case R::START_BURN: ChangeState(NunState::START_BURN, "caught fire"); return;
    }
}

void ZombieBehaviour::EnterStartBurn() {
    canMove = false;
    targetType = NunTarget::RANDOM;
    StopAllHerSounds();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound3DAtPoint("nun_scream_burn", eyesTrans ? eyesTrans->transform().position() : transform().position());
        sound->PlaySound3DFollowTransform("start_fire", transform(), 0.6f);
    }
    ShowFlames(fireBody);
    const AnimationClip* look = anim ? anim->GetClip("look_fire") : nullptr;
    // Without the clip the delay is 0 and she starts running at once. The timer does not depend on
    // the animation below, which SetAnimation refuses while she crawls.
    Invoke("StartBurningState", look ? look->length : 0.0f, [this] { StartBurningState(); });
    SetAnimation(ZombieAnimation::LOOK_FIRE);
}

// Timer: after looking at the flames she runs for a random common place.
void ZombieBehaviour::StartBurningState() {
    // Something else, such as a leg hit, may have changed her state while she looked at the
    // flames; the timer must not send her running then.
    if (state != NunState::START_BURN) return;
    const PositionsController* places = PositionsController::instance;
    // The state is still START_BURN during this request, which is what lets TryToSetTargetPosition
    // try other places when there is no way to this one.
    if (const GameObject* spot = places ? places->GetRandomAvailableComunPosition() : nullptr)
        TryToSetTargetPosition(spot->transform().position(), NunState::BURNING);
}

// Entered at every completed path search while burning; each entry arms one more end, the first one wins.
void ZombieBehaviour::EnterBurning() {
    StopAllHerSounds();
    // Undoes the stop made by EnterStartBurn.
    canMove = true;
    targetType = NunTarget::RANDOM;
    // SetAnimation takes the clip from ChaseFor, which gives the full run on every difficulty only
    // if state is already BURNING.
    SetAnimation(ZombieAnimation::RUN, "run");  // not forced: in a low passage she crawls on
    Invoke("OnFinishBurnt", Random::Range(kBurnMin, kBurnMax), [this] { OnFinishBurnt(); });
}

void ZombieBehaviour::OnFinishBurnt() {
    // Lets the first end win: timers armed by other entries find her out of BURNING and do
    // nothing.
    if (state != NunState::BURNING) return;
    Hide(fireBody);
    ChangeState(NunState::IDLE, "the flames went out");
}
