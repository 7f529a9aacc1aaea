// The nun's catches, of the player and of a child, and her prayer at the skeleton.
#include <cmath>

#include "ai/ChildBehaviour.h"
#include "ai/NunDamageRules.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/SkeletonBehaviour.h"
#include "level/MiniGameLogicBehaviour.h"
#include "level/RoofHoleBehaviour.h"
#include "meta/AchievementsManager.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "platform/render/TextLabel.h"
#include "player/FastHide.h"
#include "player/MyController.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

namespace {

constexpr float kSameFloor = 1.5f;  // height difference within which her voice reaches the player, m
constexpr float kTurnToPray = 0.3f;  // s

// The child the catch freezes: the child's body, or the body under control without a manager.
MyController* CaughtBody() {
    // A manager that has no child body falls through to the body under control as well. Both
    // callers still test the result for null.
    if (PlayersManager::instance)
        if (PlayerController* child = PlayersManager::instance->GetChild()) return child;
    return PlayersManager::Current();
}

// A missing clip player or clip gives 0, so Strike then waits zero seconds before it sets the idle
// pose.
float ClipLength(const Ref<Animation>& anim, const std::string& clip) {
    const AnimationClip* c = anim ? anim->GetClip(clip) : nullptr;
    return c ? c->length : 0.0f;
}

}  // namespace

void ZombieBehaviour::AttackPlayer() {
    MyController* player = PlayersManager::Current();
    // A blocked player is neither caught nor chased from here, because this return comes before
    // the fallback to a chase.
    if (player && player->blocked) return;
    if (cantAttack || onLadder) return StartFollowingPlayer();
    if (state == NunState::ATTACK) return;
    // Assigned directly, so the entry actions of ChangeState are skipped and nothing goes into
    // stateHistory. From now on the check above turns a repeated catch away.
    state = NunState::ATTACK;
    if (MiniGameLogicBehaviour* gallery = MiniGameLogicBehaviour::instance; gallery && gallery->isPlaying)
        gallery->OnReleaseGun();
    if (RoofHoleBehaviour* roof = RoofHoleBehaviour::instance; roof && roof->inCinematic) roof->DieDuringCinematic();
    BeginAttack(Attacking());
}

void ZombieBehaviour::AttackChild() {
    // On a ladder the catch of a child is dropped, whereas AttackPlayer turns it into a chase.
    if (onLadder || state == NunState::ATTACK) return;
    state = NunState::ATTACK;
    if (lastChild) lastChild->StartNunAttack();
    BeginAttack(AttackingChild());
}

void ZombieBehaviour::OnEnterHiddenZone() {
    if (!ghostMode) AttackPlayer();
}

// The order matters: the attack must start after StopAllCoroutines, which would otherwise end it
// too. That call also ends DoingIA and NoiseBehaviour, so she takes no decisions while she
// strikes; StartSenses brings them back. Killing the tweens on her transform ends a turn begun by
// StartPraying, which would work against the LookAt in Strike.
void ZombieBehaviour::BeginAttack(Routine routine) {
    Tweens::Kill(&transform());
    StopAllHerSounds();
    StopAllCoroutines();
    StartCoroutine("Attacking", std::move(routine));
}

// Freezes the child, pulls it out of a door-less hide, turns both to face each other and strikes.
Routine ZombieBehaviour::Attacking() {
    // Drops the timers still armed, FinishPraying among them, so that none fires during the blow.
    CancelInvoke();
    canMove = false;
    StopAllHerSounds();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound("jump_scare");
        sound->PlaySound("scream");
    }
    if (AchievementsManager* a = AchievementsManager::instance)
        a->OnCompleteAchievementStep(AchievementType::BE_PUNISHED, AchievementTarget::REPETITION);
    MessagesManager::HideMessage();
    MyController* child = CaughtBody();
    if (child) {
        child->dead = true;
        child->BlockPlayer();
        // The body is moved only out of a FastHide that still holds it and has a
        // nunPositionDiscover. In other hides it stays where it is, but the hide is still marked
        // empty and currentHide cleared, so neither side keeps pointing at the other.
        if (HiddenElement* hide = child->currentHide.get()) {
            auto* quick = dynamic_cast<FastHide*>(hide);
            if (quick && hide->isHiddenHere && quick->nunPositionDiscover) {
                child->transform().SetPosition(quick->nunPositionDiscover->transform().position());
                if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance; look && child->eyesTrans)
                    look->transform().SetPosition(child->eyesTrans->transform().position());
            }
            hide->isHiddenHere = false;
            child->currentHide = Ref<HiddenElement>();
        }
    }
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->StartLookingNun();
    // The position is read after the step out of the hide, so she faces the place the child was
    // moved to. Without a body she gets her own position, and Strike keeps her heading.
    co_await Strike(child ? child->transform().position() : transform().position());
}

Routine ZombieBehaviour::AttackingChild() {
    killChild = true;
    CancelInvoke();
    canMove = false;
    StopAllHerSounds();
    MessagesManager::HideMessage();
    // The body under the player's control is frozen as well, although the blow is aimed at
    // lastChild.
    if (MyController* child = CaughtBody()) {
        child->dead = true;
        child->BlockPlayer();
    }
    co_await Strike(lastChild ? lastChild->transform().position() : transform().position());
}

// The blow itself is the clip's event (NunAnimation); this waits the clip out and stands idle.
Routine ZombieBehaviour::Strike(Vector3 victim) {
    // The victim is brought to her own height so that LookAt turns her without tilting: with her
    // at y 1 and a child at y 0, she looks at y 1. If the two points then coincide there is no
    // direction to face, and the turn is skipped.
    victim.y = transform().position().y;
    if (victim != transform().position()) transform().LookAt(victim);
    // Read before the wait, so the idle pose chosen after it matches the clip that was played.
    const bool crawling = animState == ZombieAnimation::CRAWL;
    const std::string clip = crawling ? "crawl_attack" : "attack";
    if (anim) anim->Play(clip);
    co_await WaitForSeconds(ClipLength(anim, clip));
    // The blow was played on anim directly and animState does not know of it, hence the forced
    // change. Her state stays ATTACK and canMove stays false after this.
    if (crawling) SetAnimation(ZombieAnimation::IDLE_CRAWL, "", true);
    else SetAnimation(ZombieAnimation::IDLE, "idle1", true);
}

void ZombieBehaviour::StopAllHerSounds() {
    if (SoundManager* sound = SoundManager::Instance()) sound->StopSoundsOfTransform(transform());
}

// A prayer zone: she walks to pray once per scene, when the skeleton is complete and she does not see
// the player.
void ZombieBehaviour::OnTriggerEnter(Collider* other) {
    // prayed is set in StartPraying and not here, so a walk to the prayer place that is broken off
    // leaves the chance open for the next time she enters a zone.
    if (!other || !other->gameObject()->CompareTag("PrayZone") || prayed || canSeePlayer || !prayPosition) return;
    if (SkeletonBehaviour* skeleton = SkeletonBehaviour::instance; !skeleton || !skeleton->CanPray()) return;
    TryToSetTargetPosition(prayPosition->transform().position(), NunState::GO_TO_PRAY);
}

void ZombieBehaviour::StartPraying() {
    TipsManager::OnCompleteStep(PuzzleType::Skeleton, 1);
    canMove = false;
    state = NunState::PRAYING;
    if (anim) {
        anim->CrossFade("start_pray");
        anim->CrossFadeQueued("idle_pray");
    }
    if (prayPosition)
        Tweens::DORotateQuaternion(&transform(), Quaternion::LookRotation(prayPosition->transform().forward()),
                                   kTurnToPray);
    StopAllHerSounds();
    MyController* player = PlayersManager::Current();
    // The prayer is heard only by a player on about her level: a height difference of 1.5 m still
    // plays it, 1.6 m does not.
    if (SoundManager* sound = SoundManager::Instance();
        sound && player && std::fabs(player->transform().position().y - transform().position().y) <= kSameFloor)
        sound->PlaySound3DAtPoint("pray", transform().position());

    // One code is drawn and given to both the lock and the note, so the two agree. The lambda
    // supplies the random numbers.
    const std::string code = NunDamageRules::PrayerCode([](int n) { return Random::Range(0, n); });
    if (codeBehaviour) codeBehaviour->currentCode = code;
    if (devilNoteTxt) devilNoteTxt->text = code;
    MessagesManager::ShowMessage("nun_start_pray", "30", 5.0f);
    if (devilNote) devilNote->SetActive(true);
    prayed = true;
    Invoke("FinishPraying", kPraySeconds, [this] { FinishPraying(); });
}

// Timer: the note and the code stay.
void ZombieBehaviour::FinishPraying() {
    // She may have left the prayer before the 30 s are over, for a chase for instance; without
    // this check the late timer would pull her back to IDLE.
    if (state == NunState::PRAYING) ChangeState(NunState::IDLE, "finished praying");
}
