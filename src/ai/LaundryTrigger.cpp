/*
 * Tells each child passing the trigger that it is outside, and calls the crafter when the count is
 * reached.
 */
#include "ai/LaundryTrigger.h"

#include "ai/ChildBehaviour.h"
#include "ai/CrafterChildBehaviour.h"
#include "platform/physics/Collider.h"

void LaundryTrigger::OnTriggerEnter(Collider* other) {
    if (!other || !other->gameObject()->CompareTag("Child")) return;
    ChildBehaviour* child = other->gameObject()->GetComponentInParent<ChildBehaviour>();
    if (!child) return;
    child->OnOutside();
    // Equality makes the call happen once: the 12th passage no longer matches. Passages are
    // counted, not distinct children.
    if (++count == kAllOutside)
        if (CrafterChildBehaviour* crafter = CrafterChildBehaviour::instance.get()) crafter->OnAllChildsOutside();
}
