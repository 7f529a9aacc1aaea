/*
 * Plays the camera's step and idle clips by crossfading, and the sounds the clips ask for through
 * named events. `canAnimate` gates both clips: it starts false, ResetAnimation sets it and
 * StopAllAnimations clears it, so no bob plays before the first reset. Awake hooks up the events
 * and Start looks up the child, whose boots and posture pick the step clip.
 */
#include "player/CameraMoveAnimation.h"

#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayersManager.h"

const char* CameraMoveAnimation::StepClip(bool usingBoots, bool standing) {
    // Boots worn while not standing still give the plain clip.
    return usingBoots && standing ? "Boots_Step" : "Step";
}

void CameraMoveAnimation::Awake() {
    instance = this;
    if (!anim) anim = gameObject()->GetComponent<Animation>();
    if (anim) {
        anim->RegisterAnimationEvent(this, "PlayFallBody1", [this] { PlayFallBody1(); });
        anim->RegisterAnimationEvent(this, "PlayFallBody2", [this] { PlayFallBody2(); });
        anim->RegisterAnimationEvent(this, "PlayFallBody3", [this] { PlayFallBody3(); });
        anim->RegisterAnimationEvent(this, "HitTubeSound", [this] { HitTubeSound(); });
    }
}

void CameraMoveAnimation::Start() {
    if (PlayersManager* players = PlayersManager::instance) {
        // Without a manager, the values set from outside, as ChildRig does, remain.
        pController = players->GetChild();
        if (pController) movement = pController->movement;
    }
}

void CameraMoveAnimation::CameraStepAnimation() {
    if (!canAnimate || !anim) return;
    // A missing mover counts as no boots, a missing child as standing.
    const char* step = StepClip(movement && movement->usingBoots, !pController || pController->standup);
    // A step already playing without the idle is left alone, so calling this every frame does not
    // restart it.
    if (anim->IsPlaying("Camera_Idle") || !anim->IsPlaying(step)) anim->CrossFade(step, kFade);
}

void CameraMoveAnimation::CameraIdleAnimation() {
    transform().localRotation = Quaternion::identity();
    if (canAnimate && anim) anim->CrossFade("Camera_Idle", kFade);
}

void CameraMoveAnimation::StopAllAnimations() {
    transform().localRotation = Quaternion::identity();
    if (anim) anim->Stop();
    canAnimate = false;
}

void CameraMoveAnimation::ResetAnimation() {
    // Set before the idle call, which tests it.
    canAnimate = true;
    CameraIdleAnimation();
}

void CameraMoveAnimation::PlayFallBody1() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint(fallBody1, transform().position());
}

void CameraMoveAnimation::PlayFallBody2() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint(fallBody2, transform().position());
}

void CameraMoveAnimation::PlayFallBody3() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtPoint(fallBody3, transform().position());
}

void CameraMoveAnimation::HitTubeSound() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound("hit_tube");
}
