/*
 * Runs a hand-held sprayer on two timers, both started by Spray: FinishUse ends the spray and
 * CanUse ends the cooling. The remaining methods tell the subclass through InHand when the tool
 * enters or leaves the hand, then pass the event on to the base class. Release and ReleaseOnDied
 * also cut a running spray short.
 */
#include "level/SprayTakeable.h"

#include "platform/audio/SoundManager.h"
#include "platform/render/ParticleSystem.h"

bool SprayTakeable::Spray() {
    if (!canUse) return false;
    canUse = false;
    if (particles) particles->Play();
    Ref<SprayTakeable> self = this;
    Rearm("FinishUse", duration, [self] {
        if (self) self->FinishUse();
    });
    if (SoundManager* s = SoundManager::Instance()) {
        s->PlaySound3DAtTransform("start_extinguisher", transform(), 1.0f);
        s->PlaySound3DAtTransform("use_extinguisher", transform(), 0.5f);
    }
    Invoke("CanUse", kPressGap, [self] {
        if (self) self->CanUse();
    });
    return true;
}

void SprayTakeable::FinishUse() {
    if (particles) particles->Stop();
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound3DAtTransform("stop_extinguisher", transform(), 1.0f);
}

void SprayTakeable::CanUse() { canUse = true; }

void SprayTakeable::StopSpraying() {
    // A pending FinishUse timer is the sign that a spray is running. Without this test an idle
    // tool would play its stop sound at each release, and without the cancel below the sound would
    // come a second time.
    if (!IsInvoking("FinishUse")) return;
    CancelInvoke("FinishUse");
    FinishUse();
}

void SprayTakeable::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    InHand(true);
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
}

void SprayTakeable::OnExitHide() {
    InHand(true);
    TakeableObject::OnExitHide();
}

void SprayTakeable::OnEnterHide() {
    InHand(false);
    TakeableObject::OnEnterHide();
}

void SprayTakeable::OnReleaseItem() {
    InHand(false);
    TakeableObject::OnReleaseItem();
}

void SprayTakeable::Release() {
    InHand(false);
    StopSpraying();
    TakeableObject::Release();
}

void SprayTakeable::ReleaseOnDied() {
    InHand(false);
    StopSpraying();
    TakeableObject::ReleaseOnDied();
}
