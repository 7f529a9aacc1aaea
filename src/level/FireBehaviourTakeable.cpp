/*
 * Runs the base fire and passes its start and end on to the carried item through takeable, found
 * in Initialize; Bound gates each of these messages.
 */
#include "level/FireBehaviourTakeable.h"

#include "player/TakeableObject.h"

void FireBehaviourTakeable::Initialize() {
    if (auto* t = gameObject()->GetComponent<TakeableObject>()) takeable = t;
}

void FireBehaviourTakeable::TellStart() {
    if (!Bound()) return;
    takeable->interactuable = false;
    takeable->OnStartFire();
}

void FireBehaviourTakeable::StartBurn() {
    FireBehaviourBase::StartBurn();
    TellStart();
}

void FireBehaviourTakeable::StartBurnByExplosion() {
    FireBehaviourBase::StartBurnByExplosion();
    TellStart();
}

void FireBehaviourTakeable::BurnInmediate() {
    // The base call ends in FinishBurn, which tells the item the fire is over, so the start must
    // be told first.
    TellStart();
    FireBehaviourBase::BurnInmediate();
}

void FireBehaviourTakeable::FinishBurn() {
    FireBehaviourBase::FinishBurn();
    if (!Bound()) return;
    takeable->interactuable = false;
    takeable->OnRestoreFromFire();
}

void FireBehaviourTakeable::OnRestored() {
    FireBehaviourBase::OnRestored();
    if (!Bound()) return;
    takeable->interactuable = true;
    takeable->OnRestoreFromFire();
}
