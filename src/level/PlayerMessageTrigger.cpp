/*
 * Shows its message when a collider tagged Player enters, subject to the one-time flag and the
 * subclass's Due().
 */
#include "level/PlayerMessageTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "screens/MessagesManager.h"

void PlayerMessageTrigger::OnTriggerEnter(Collider* other) {
    if (!other || other->gameObject()->tag != "Player") return;
    if (once_ && used) return;
    // Tested before used is set, so a one-time hint that is not yet due can still show on a later
    // entry.
    if (!Due()) return;
    used = true;
    MessagesManager::ShowMessage(term_);
}
