/*
 * A touch that finds the board ready to fall and the removal of the last nail both end in Knock,
 * with opposite signs. Only the nail's way makes the shutter usable.
 */
#include "level/ElevatorBlockerBehaviour.h"

#include "level/PersianaElevatorBehaviour.h"

void ElevatorBlockerBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (CanFall()) Knock(-1.0f);
}

void ElevatorBlockerBehaviour::OnRemovedClavo(GameObject* nail) {
    NailedBoard::OnRemovedClavo(nail);
    if (!clavos.empty()) return;
    Knock(1.0f);
    if (persiana) persiana->interactuable = true;
}

void ElevatorBlockerBehaviour::OnCollisionEnter(const Collision&) { FallSound(false); }
