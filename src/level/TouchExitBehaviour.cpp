/*
 * Looks at what the body under control holds when the padlock is touched. Without the master key
 * it plays a sound and shows a message, and the lock can be tried again; with it the padlock opens
 * and the exit cinematic is prepared.
 */
#include "level/TouchExitBehaviour.h"

#include "platform/animation/Animation.h"
#include "platform/audio/SoundManager.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/CinematicsManager.h"
#include "screens/MessagesManager.h"

void TouchExitBehaviour::Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) {
    MyController* body = PlayersManager::Current();
    // A missing body or an empty hand simply counts as having no key.
    const bool key = body && body->hasObjectOnHand && body->objectOnHand && body->objectOnHand->id == kMasterKey;
    SoundManager* sound = SoundManager::Instance();
    if (!key) {
        if (sound) sound->PlaySound3DAtPoint("tryexitdoor", transform().position());
        MessagesManager::ShowMessage("need_master_key");
        return;
    }
    // Not set back in this class, so a second touch doesn't start the exit again.
    interactuable = false;
    if (anim) anim->Play("unlock");
    if (sound) sound->PlaySound3DAtPoint("PadlockOpen", transform().position());
    if (CinematicsManager* cinematics = CinematicsManager::instance) cinematics->PrepareExitSchoolCinematic();
}
