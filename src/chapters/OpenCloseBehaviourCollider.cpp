/*
 * Forwards a touch to its door, first setting the book spawners by the state the door has before
 * the touch: closed switches them off, opened switches them on.
 */
#include "chapters/OpenCloseBehaviourCollider.h"

#include "chapters/MuseumBehaviour.h"
#include "level/OpenCloseBehaviour.h"

void OpenCloseBehaviourCollider::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour*) {
    if (!door) return;
    using S = OpenCloseBehaviour::openState;
    if (MuseumBehaviour* museum = MuseumBehaviour::instance) {
        if (door->state == S::CLOSED) museum->DisableSpawn();
        else if (door->state == S::OPENED) museum->EnableSpawn();
    }
    door->Touched(byPlayer, trapPlayer, nullptr);
}
