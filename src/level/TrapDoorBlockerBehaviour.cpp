/*
 * Drops the board nailed over a trap door when its list of nails runs empty, and hides board,
 * nails and entrance collider in dream mode. Removing the last nail starts the fall; a touch can
 * only knock the board, and only while CanFall allows it.
 */
#include "level/TrapDoorBlockerBehaviour.h"

#include "ai/EasyModeColliderBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "platform/physics/Rigidbody.h"

void TrapDoorBlockerBehaviour::Initialize() {
    if (!VariablesGlobales::IsDreamMode()) return;
    gameObject()->SetActive(false);
    if (enterCollider) enterCollider->SetActive(false);
    for (const Ref<GameObject>& nail : clavos)
        if (nail) nail->SetActive(false);
}

void TrapDoorBlockerBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (CanFall()) Knock(-1.0f);
}

void TrapDoorBlockerBehaviour::OnRemovedClavo(GameObject* nail) {
    // The base runs first, so the emptiness test below sees the list as it stands after this nail.
    NailedBoard::OnRemovedClavo(nail);
    if (!clavos.empty()) return;
    if (enterCollider) enterCollider->SetActive(false);
    LetThePlayerThrough();
    // The scale multiplies each component: a torque of (0, 2, 0) becomes an impulse of (0, 30, 0).
    if (Rigidbody* rb = MakeDynamic()) rb->AddTorque(torque * kTorqueScale, ForceMode::Impulse);
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(true);
    if (seeCollider) seeCollider->DoDisable();
}

void TrapDoorBlockerBehaviour::OnCollisionEnter(const Collision&) { FallSound(true); }
