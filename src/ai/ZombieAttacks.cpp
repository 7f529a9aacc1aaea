// The catch, praying, gum, burning and the ragdoll, in their least form: what the state machine needs to
// call. The whole of them arrives with the nun's attacks.
#include "ai/ZombieBehaviour.h"
#include "platform/animation/Animation.h"

void ZombieBehaviour::AttackPlayer() {
    if (cantAttack) return StartFollowingPlayer();
    SetStatePlain(NunState::ATTACK, "player within reach");
    StopSenses();
    canMove = false;
    animState = ZombieAnimation::ATTACK;
    if (anim) anim->CrossFade("attack", 0.1f);
}

void ZombieBehaviour::AttackChild() {
    killChild = true;
    SetStatePlain(NunState::ATTACK, "child within reach");
    StopSenses();
    canMove = false;
}

void ZombieBehaviour::StartPraying() { SetStatePlain(NunState::PRAYING, "at the prayer point"); }

void ZombieBehaviour::UpdateWeapon() {}

void ZombieBehaviour::UpdateRagDollInfo() {}

void ZombieBehaviour::RecoverFromRagDollNow() {}

void ZombieBehaviour::StartRagDoll(const Vector3&) {
    StopSenses();
    SetStatePlain(NunState::DEAD, "blast");
}
