// The least form of her movement members that the attacks use: the animation setter, the stand-up test,
// the freeze and the recovery. The movement work replaces this file.
#include "ai/ZombieBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"

namespace {

// Switches her animations together with the clip and top speed that go with them, and freezes and
// revives her around a fall. Whether an unforced SetAnimation counts depends on animState, so a
// crawl outlasts ordinary requests. BlockNun leaves her without a state or running routines;
// RecoverNun brings her back through IDLE and restarts her senses.
const char* DefaultClip(ZombieBehaviour::ZombieAnimation a) {
    using A = ZombieBehaviour::ZombieAnimation;
    switch (a) {
        case A::IDLE_CRAWL: return "crawl_idle";
        case A::RUN: return "run";
        case A::WALK: return "walk";
        case A::CRAWL: return "crawl";
        case A::LOOKING: return "look_around";
        case A::GUM_FEET: return "gum_feet";
        case A::WALK_FAST: return "walk_fast";
        case A::LOOK_FIRE: return "look_fire";
        default: return "";
    }
}

}  // namespace

void ZombieBehaviour::SetAnimation(ZombieAnimation newAnimation, const std::string& animName, bool forceChange) {
    const bool crawling = animState == ZombieAnimation::CRAWL || animState == ZombieAnimation::IDLE_CRAWL;
    // Unforced, a request is dropped whole during a crawl or climb, so a crawling nun told to RUN
    // keeps both her clip and her maxSpeed.
    if (!forceChange && (crawling || newAnimation == animState || climbing)) return;
    animState = newAnimation;
    std::string clip = animName.empty() ? DefaultClip(newAnimation) : animName;
    // idle1 to idle3: the integer range leaves out its upper end, as the indexing in WanderIn
    // relies on.
    if (newAnimation == ZombieAnimation::IDLE && animName.empty()) clip = "idle" + std::to_string(Random::Range(1, 4));
    if (anim && !clip.empty()) anim->CrossFade(clip);
    switch (newAnimation) {
        case ZombieAnimation::RUN:
        case ZombieAnimation::RUN_GUM: maxSpeed = 2.4f; break;
        case ZombieAnimation::WALK: maxSpeed = 1.6f; break;
        case ZombieAnimation::CRAWL:
        case ZombieAnimation::CLIMBING: maxSpeed = 1.0f; break;
        case ZombieAnimation::WALK_FAST: maxSpeed = 2.0f; break;
        default: break;
    }
}

bool ZombieBehaviour::CanStandup() const {
    if (specialBehaviour == SpecialBehaviour::DOG) return false;
    // Anything on these layers within 1 m above her position keeps her down.
    return !Physics::Raycast(transform().position(), Vector3::up(), 1.0f, layersToCheckCrawling);
}

void ZombieBehaviour::BlockNun() {
    beforePlayerDiedState = state;
    if (recoverNunEffect) recoverNunEffect->SetActive(false);
    StopAllCoroutines();
    state = NunState::NONE;
    canMove = false;
}

void ZombieBehaviour::RecoverNun() {
    StopCoroutine("DoingDizzy");
    Hide(gumFeet);
    Hide(gumHead);
    Hide(gumBody);
    // ChangeState below asks for IDLE unforced, which a leftover crawl or IDLE would block.
    animState = ZombieAnimation::NONE;
    secondaryState = NunState::NONE;
    // Written directly because ChangeState refuses to leave DEAD.
    state = NunState::IDLE;
    nextState = NunState::NONE;
    Physics::IgnoreLayerCollision(15, 29, true);
    ChangeState(NunState::IDLE, "rose again");
    StartSenses();
}
