/*
 * Shakes a door's moving part by tween, with or without the sound.
 */
#include "level/LockedRattle.h"

#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/tween/Tweens.h"

void LockedRattle::Shake(OpenCloseBehaviour& door, float strength) {
    Tweens::DOShakeRotation(&door.Moving(), 1.5f, {0, strength, 0}, 10, 90, true);
}

// The shake does not depend on the sound: with no SoundManager the door still moves.
void LockedRattle::Rattle(OpenCloseBehaviour& door, const Vector3& soundAt, float strength) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound3DAtPoint("flick_door", soundAt);
    Shake(door, strength);
}
