/*
 * Blows the pot up after a countdown, or at once when it catches fire, and hides its particles
 * while it is carried.
 */
#include "level/OllaTakeable.h"

#include "level/ExplosiveBlast.h"
#include "platform/animation/Animation.h"

void OllaTakeable::StartExplode() {
    // Without an animation or a start clip the fuse is kFuseAfterClip alone.
    float fuse = kFuseAfterClip;
    if (anim) {
        anim->Play();
        if (const AnimationClip* start = anim->GetClip("start")) fuse += start->length;
    }
    Invoke("Explode", fuse, [this] { Explode(); });
}

void OllaTakeable::Explode() {
    if (exploded_) return;
    // The countdown may still be pending when fire sets the pot off; the flag makes that later
    // call do nothing.
    exploded_ = true;
    ExplosiveBlast::GoOff(*this);
}

void OllaTakeable::OnStartFire() { Explode(); }

void OllaTakeable::OnRestoreFromFire() {
    CancelInvoke("Explode");
    TakeableObject::OnRestoreFromFire();
}

void OllaTakeable::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    TakeableObject::Touched(byPlayer, trapPlayer, zb);
    if (particles) particles->SetActive(false);
}

void OllaTakeable::Release() {
    TakeableObject::Release();
    if (particles) particles->SetActive(true);
}

void OllaTakeable::ReleaseOnDied() {
    TakeableObject::ReleaseOnDied();
    if (particles) particles->SetActive(true);
}

void OllaTakeable::OnReleaseItem() {
    transform().SetRotation(Quaternion());
    TakeableObject::OnReleaseItem();
}
