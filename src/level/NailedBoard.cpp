/*
 * Holds the steps by which a nailed board comes loose. OnRemovedClavo shortens the nail list,
 * CanFall reads it, and the protected helpers free the body, tip it over, sound the fall and let
 * the player pass.
 */
#include "level/NailedBoard.h"

#include <algorithm>

#include "screens/MessagesManager.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"

void NailedBoard::OnRemovedClavo(GameObject* nail) {
    clavos.erase(std::remove_if(clavos.begin(), clavos.end(), [&](const Ref<GameObject>& n) { return n.get() == nail; }),
                 clavos.end());
}

bool NailedBoard::CanFall() const {
    // A refusal also shows the message, so this belongs in an actual attempt, not in a silent
    // check.
    if (!clavos.empty() || used) {
        MessagesManager::ShowMessage("cant_remove");
        return false;
    }
    return true;
}

Rigidbody* NailedBoard::MakeDynamic() {
    auto* rb = gameObject()->GetComponent<Rigidbody>();
    if (rb) rb->isKinematic = false;
    return rb;
}

void NailedBoard::LetThePlayerThrough() {
    MyController* body = PlayersManager::Current();
    auto* box = gameObject()->GetComponent<BoxCollider>();
    if (body && body->controller && box) Physics::IgnoreCollision(box, body->controller.get());
}

void NailedBoard::Knock(float sign) {
    // The body is made dynamic first, since a kinematic one ignores torque.
    if (Rigidbody* rb = MakeDynamic()) rb->AddTorque(transform().forward() * (sign * kKnockTorque), ForceMode::Impulse);
}

void NailedBoard::FallSound(bool spatial) {
    SoundManager* sm = SoundManager::Instance();
    if (!sm) return;
    if (spatial) sm->PlaySound3DAtPoint("fall_wood", transform().position());
    else sm->PlaySound("fall_wood");
}
