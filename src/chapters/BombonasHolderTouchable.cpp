/*
 * Steps the holder through its stages by reading the balloon's state at each touch: bottles while
 * bombonasParts is below two, silence once the burner is lit, a wait for inflation, then a burning
 * torch. A bottle or torch that is used is destroyed; otherwise a message names what is lacking.
 */
#include "chapters/BombonasHolderTouchable.h"

#include "chapters/BalloonBehaviour.h"
#include "level/FireBehaviourTorch.h"
#include "platform/audio/SoundManager.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TorchTakeable.h"
#include "screens/MessagesManager.h"

namespace {

// Gives null for no body or an empty hand, so the caller has one pointer to test.
TakeableObject* Held(MyController* body) {
    return body && body->hasObjectOnHand ? body->objectOnHand.get() : nullptr;
}

}  // namespace

void BombonasHolderTouchable::Touched(bool, bool, ZombieBehaviour*) {
    BalloonBehaviour* balloon = BalloonBehaviour::instance;
    if (!balloon) return;
    TakeableObject* held = Held(PlayersManager::Current());
    if (balloon->bombonasParts < 2) {
        if (held && held->id == BalloonBehaviour::kBottleId) {
            balloon->SetBombonas();
            held->OnDestroyItem();
        } else {
            MessagesManager::ShowMessage("message_balloon_needfuel", kMessageTime);
        }
        return;
    }
    if (balloon->fireEnabled) return;
    if (!balloon->balloonReadyToSetFire || !balloon->balloonInflated) {
        MessagesManager::ShowMessage("message_balloon_notfinished", kMessageTime);
        return;
    }
    auto* torch = held ? held->gameObject()->GetComponent<TorchTakeable>() : nullptr;
    // A torch counts only while it has a fireEmitter; without one the player gets the same message
    // as with empty hands.
    if (torch && torch->torchFire && torch->torchFire->fireEmitter) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySound("puzle_complete");
        interactuable = false;
        torch->OnDestroyItem();
        balloon->SetFire();
        return;
    }
    MessagesManager::ShowMessage("message_balloon_needfire", kMessageTime);
}
