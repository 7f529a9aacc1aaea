/*
 * Passes taking and letting go on to the chicken's behaviour, with both ways of release sharing
 * one restart.
 */
#include "ai/ChickenTakeable.h"

#include "ai/ChickenBehaviour.h"

void ChickenTakeable::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour*) {
    if (ia) ia->OnTakeChicken();
    TakeableObject::Touched(byPlayer, trapPlayer, nullptr);
}

void ChickenTakeable::ReleaseOnDied() {
    TakeableObject::ReleaseOnDied();
    BackOnTheGround();
}

void ChickenTakeable::OnReleaseItem() {
    TakeableObject::OnReleaseItem();
    BackOnTheGround();
}

void ChickenTakeable::BackOnTheGround() {
    if (!ia) return;
    // Cleared before the restart, since TryToSetTargetPosition refuses targets while it is set.
    ia->onHands = false;
    ia->canMove = true;
    ia->StartIA();
}
