/*
 * Puts a padlock stage in front of the ordinary door touch. While the state is CLOSED_BY_KEY the
 * base class is not called: the right key is used up and the padlock falls, or the closet rattles
 * and shows a message. After that, touches go to the base, and the first of them also plays the
 * solved sound.
 */
#include "level/PaintPotClosetBehaviour.h"

#include "level/LockedRattle.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {
constexpr float kPadlockShift = 0.1f;  // m along the world right axis
constexpr float kSolvedDelay = 0.5f;   // s
}  // namespace

void PaintPotClosetBehaviour::Touched(bool byPlayer, bool child, ZombieBehaviour* nun) {
    SoundManager* sound = SoundManager::Instance();
    if (state != openState::CLOSED_BY_KEY) {
        OpenCloseBehaviour::Touched(byPlayer, child, nun);
        if (!opened) {
            opened = true;
            Invoke("PuzzleSolved", kSolvedDelay, [] {
                if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
            });
        }
        return;
    }
    PlayersManager* players = PlayersManager::instance;
    if (players && players->HasObject(kKeyID)) {
        if (sound) sound->PlaySound3DAtPoint("SafeBoxUseKey", transform().position());
        // The key is spent and the state becomes CLOSED, but this touch does not open the closet;
        // the next one does.
        players->GetCurrentController()->objectOnHand->OnDestroyItem();
        state = openState::CLOSED;
        if (candado) {
            Transform& lock = candado->transform();
            lock.SetPosition(lock.position() + Vector3::right() * kPadlockShift);
            auto* rb = candado->GetComponent<Rigidbody>();
            if (!rb) rb = candado->AddComponent<Rigidbody>();
            // A body that is no longer kinematic is moved by physics, so gravity can pull the
            // padlock down.
            rb->isKinematic = false;
            rb->useGravity = true;
            // Detached so that the falling padlock does not follow its former parent.
            lock.SetParent(nullptr);
        }
        return;
    }
    LockedRattle::Rattle(*this, transform().position(), 0.5f);
    MessagesManager::ShowMessage("key_closed");
}
