#include "level/DynamiteTakeable.h"

#include "level/ExplosiveBlast.h"
#include "level/FireBehaviourBase.h"

// The fuse goes out with the fire: a stick put out before the half second is over stays whole (its fire
// hears of the restore only when its look has come back, 2 s later).
void DynamiteTakeable::OnStartFire() {
    Invoke("Explode", kFuseSeconds, [this] {
        if (!fire || fire->startedBurn) Explode();
    });
}

void DynamiteTakeable::OnRestoreFromFire() {
    CancelInvoke("Explode");
    TakeableObject::OnRestoreFromFire();
}

void DynamiteTakeable::Explode() {
    if (exploded_) return;
    exploded_ = true;
    ExplosiveBlast::GoOff(*this);
}
