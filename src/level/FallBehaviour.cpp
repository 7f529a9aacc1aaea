/*
 * Plays the padlock sound at the object's position on each collision, whatever it hit.
 */
#include "level/FallBehaviour.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"

void FallBehaviour::OnCollisionEnter(const Collision&) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlaySound3DAtPoint("fall_padlock", transform().position());
}
