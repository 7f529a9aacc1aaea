/*
 * Turns a door half a turn when a player or zombie collider enters the trigger, and another half
 * turn when one leaves. The opened flag pairs the two, so a second entry while the door is open
 * does not flip it back.
 */
#include "level/TriggerCrafterDoor.h"

#include "platform/core/Quaternion.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

bool TriggerCrafterDoor::Opens(const Collider* other) {
    return other && (other->gameObject()->tag == "Player" || other->gameObject()->tag == "Zombie");
}

void TriggerCrafterDoor::Swing() {
    if (!door) return;
    Transform* t = &door->transform();
    // Completes a running swing first, because the new target is built from the current rotation.
    // Leaving 0.2 s into the 0.5 s swing would otherwise start from a partial angle and leave the
    // door askew.
    Tweens::Kill(t, true);
    Tweens::DOLocalRotateQuaternion(t, t->localRotation * Quaternion::AngleAxis(180, Vector3::right()), kSwing);
}

void TriggerCrafterDoor::OnTriggerEnter(Collider* other) {
    if (!Opens(other) || opened) return;
    Swing();
    opened = true;
}

void TriggerCrafterDoor::OnTriggerExit(Collider* other) {
    if (!Opens(other) || !opened) return;
    opened = false;
    Swing();
}
