/*
 * Moves a hidden child between sitting and standing homes as the player comes and goes, and makes
 * her scream while she is left idle. The trigger callbacks mostly schedule delayed calls, and
 * PlayerNear and PlayerFar then change the home, the state and the movement flags together. Each
 * change of currentHome is passed to SetLastHome as well, so the two stay in step. HideChild and
 * EnterBalloon change the same fields from outside.
 */
#include "ai/SecretChildBehaviour.h"

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerController.h"

namespace {

using State = ChildBehaviour::ChildState;

bool IsPlayer(Collider* c) {
    // The tag alone is not enough: a PlayerController must also sit on the object or above it.
    return c && c->gameObject()->CompareTag("Player") && c->gameObject()->GetComponentInParent<PlayerController>();
}

bool IsNun(Collider* c) {
    return c && c->gameObject()->CompareTag("Nun") && c->gameObject()->GetComponentInParent<ZombieBehaviour>();
}

}  // namespace

void SpecialChildBehaviour::Awake() {
    instance = this;
    if (debug) Log::SetEnabled("ChildBehaviour", true);
    // Her noticing volume is her own unless the level gives one.
    if (!trigger) {
        trigger = gameObject()->AddComponent<SphereCollider>();
        trigger->isTrigger = true;
    }
    // This also overwrites the radius and centre of a volume given by the level. The offset lasts
    // until OnTriggerStay accepts a player and centres the volume on her.
    trigger->radius = kNoticeRadius;
    trigger->center = Vector3(-1.2f, 0, 1);
}

void SpecialChildBehaviour::OnTriggerStay(Collider* other) {
    if (IsNun(other)) {
        // Each call while the nun is inside restarts the countdown, so a scream can come only
        // kNunHush after the last of them.
        CancelInvoke("Scream");
        Invoke("Scream", kNunHush, [this] { Scream(); });
    }
    GameObject* home = currentHome.get();
    // In these two homes she is already up, so the player's presence needs no reaction.
    if (home && (home == sleepingRoom.get() || home == balloonPosition.get())) return;
    if (!IsPlayer(other)) return;
    CancelInvoke("Scream");
    // A player who returns before the delay ends does not send her back to sitting.
    CancelInvoke("PlayerFar");
    if (trigger) {
        trigger->radius = kNoticeRadius;
        trigger->center = Vector3::zero();
    }
    // This callback repeats while the player stays; the test lets the first countdown finish
    // instead of stacking new ones.
    if (!IsInvoking("PlayerNear")) Invoke("PlayerNear", kNoticeDelay, [this] { PlayerNear(); });
}

void SpecialChildBehaviour::OnTriggerExit(Collider* other) {
    if (currentHome.get() == gameObject()) return;
    if (state == State::ON_TASK || !IsPlayer(other)) return;
    // A visit shorter than kNoticeDelay thus never wakes her.
    CancelInvoke("PlayerNear");
    if (!IsInvoking("PlayerFar")) Invoke("PlayerFar", kNoticeDelay, [this] { PlayerFar(); });
}

void SpecialChildBehaviour::PlayerNear() { StartCoroutine("StandupFromVater", StandupFromVater()); }

Routine SpecialChildBehaviour::StandupFromVater() {
    GameObject* home = currentHome.get();
    if (home && home == vaterSitPosition.get()) {
        // The step to the standing spot is made only from ON_TASK, the state HideChild sets;
        // otherwise just the home changes.
        if (state == State::ON_TASK && standupVaterPosition) {
            CrossFade("special_idle");
            co_await StepOnto(standupVaterPosition.get(), 0.5f);
        }
        currentHome = sleepingRoom;
    } else if (home && home == esconditeSitPosition.get()) {
        if (state == State::ON_TASK && standupEsconditePosition) {
            CrossFade("special_idle");
            co_await StepOnto(standupEsconditePosition.get(), 0.5f);
        }
        currentHome = canEnterBalloon ? insideBalloonPosition : balloonPosition;
    }
    SetSimulatedPosition(transform().position());
    SetLastHome(currentHome.get());
    state = State::RUNNING;
    canSearch = true;
    needChange = true;
    co_await NextFrame();
}

void SpecialChildBehaviour::PlayerFar() {
    // Any other state, such as ON_TASK, is left undisturbed when the delay runs out.
    if (state != State::IDLE && state != State::RUNNING) return;
    GameObject* home = currentHome.get();
    // Reverses the homes chosen in StandupFromVater. insideBalloonPosition has no sitting
    // counterpart here, so a child with that home keeps it.
    if (home && home == sleepingRoom.get()) currentHome = vaterSitPosition;
    else if (home && home == balloonPosition.get()) currentHome = esconditeSitPosition;
    SetLastHome(currentHome.get());
    // Scream works only in IDLE, so this has to come before its first call is due.
    if (state == State::RUNNING) state = State::IDLE;
    canSearch = false;
    canMove = false;
    needChange = false;
    if (anim) anim->Play("special_idle");
    CancelInvoke("Scream");
    Invoke("Scream", Random::Range(3.0f, 5.0f), [this] { Scream(); });
}

void SpecialChildBehaviour::Scream() {
    // Returning without scheduling another call ends the chain, so leaving IDLE is enough to
    // silence her.
    if (state != State::IDLE) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("special_scream", transform().position());
    NunsManager::AddNoise(transform().position(), Random::Range(7.0f, 9.0f));
    Invoke("Scream", Random::Range(5.0f, 8.0f), [this] { Scream(); });
}

void SpecialChildBehaviour::HideChild() {
    currentHome = esconditeSitPosition;
    SetLastHome(esconditeSitPosition.get());
    // ON_TASK makes OnTriggerExit and PlayerFar leave her alone, while a player coming near can
    // still bring her out with the step.
    state = State::ON_TASK;
    canSearch = false;
    needChange = false;
    if (trigger) trigger->SetEnabled(true);
}

void SpecialChildBehaviour::EnterBalloon() {
    // Remembered for later too: StandupFromVater then sends her straight to insideBalloonPosition.
    // If her home is already balloonPosition, it is switched at once.
    canEnterBalloon = true;
    if (currentHome && currentHome.get() == balloonPosition.get()) {
        currentHome = insideBalloonPosition;
        SetLastHome(insideBalloonPosition.get());
    }
    if (waitingToEnterBalloon) {
        state = State::RUNNING;
        canSearch = true;
        needChange = true;
    }
}
