/*
 * Runs the base fire first, then tells the hiding spot of the start, the end or the restoration;
 * with no spot bound only the base fire runs.
 */
#include "level/FireBehaviourHide.h"

#include "player/FastHide.h"

void FireBehaviourHide::StartBurn() {
    FireBehaviourBase::StartBurn();
    if (hide) hide->OnStartFire();
}

void FireBehaviourHide::StartBurnByExplosion() {
    FireBehaviourBase::StartBurnByExplosion();
    if (hide) hide->OnStartFire();
}

void FireBehaviourHide::FinishBurn() {
    FireBehaviourBase::FinishBurn();
    if (hide) hide->OnStopFire();
}

void FireBehaviourHide::OnRestored() {
    FireBehaviourBase::OnRestored();
    if (hide) hide->OnRestoreFromFire();
}
