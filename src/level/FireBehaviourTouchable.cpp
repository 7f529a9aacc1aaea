#include "level/FireBehaviourTouchable.h"

#include "player/TouchableElement.h"

void FireBehaviourTouchable::Initialize() {
    if (auto* t = gameObject()->GetComponent<TouchableElement>()) touchable = t;
}

void FireBehaviourTouchable::TellStart() {
    if (startedBurn || !touchable) return;
    touchable->interactuable = false;
    touchable->OnStartFire();
}

void FireBehaviourTouchable::TellOver() {
    if (!touchable) return;
    touchable->interactuable = true;
    touchable->OnRestoreFromFire();
}

void FireBehaviourTouchable::StartBurn() {
    TellStart();
    FireBehaviourBase::StartBurn();
}

void FireBehaviourTouchable::StartBurnByExplosion() {
    TellStart();
    FireBehaviourBase::StartBurnByExplosion();
}

// The base alone: it ends in this class's FinishBurn, so the element ends usable and never hears of the start.
void FireBehaviourTouchable::BurnInmediate() { FireBehaviourBase::BurnInmediate(); }

void FireBehaviourTouchable::FinishBurn() {
    FireBehaviourBase::FinishBurn();
    TellOver();
}

void FireBehaviourTouchable::OnRestored() {
    FireBehaviourBase::OnRestored();
    TellOver();
}
