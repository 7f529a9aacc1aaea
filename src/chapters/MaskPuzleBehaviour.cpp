/*
 * Answers a touch on the mask according to the secret door, the player's hand and the chapters
 * done. An open door refuses everything first. With an item in hand, the current chapter's
 * completion or a refusal follows; with an empty hand, the player gets a progress message.
 */
#include "chapters/MaskPuzleBehaviour.h"

#include <string>

#include "chapters/TvBehaviour.h"
#include "level/SecretDoorLockerWoodBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"

namespace {
// The held item is a chapter's mask piece: id 1000 alone also names the explosive doll.
bool IsMaskPiece(const TvBehaviour& tv, const TakeableObject& held) {
    // A cheap first test; the loop then compares the object itself, so the doll passes the id but
    // matches no chapter's piece.
    if (held.id != MaskPuzleBehaviour::kPieceID) return false;
    for (const ChapterData& c : tv.chapters)
        if (c.maskPieceToCollect && c.maskPieceToCollect.get() == held.gameObject()) return true;
    return false;
}
}  // namespace

void MaskPuzleBehaviour::Initialize() { instance = this; }

void MaskPuzleBehaviour::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MaskPuzleBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    TvBehaviour* tv = TvBehaviour::instance;
    if (tv && tv->secretDoorLock && tv->secretDoorLock->state == OpenCloseBehaviour::openState::OPENED) {
        MessagesManager::ShowMessage("need_close_set_mask", kMessageSeconds);
        return;
    }
    MyController* body = PlayersManager::Current();
    // Null when there is no player, the flag is off or the reference is empty, and all three count
    // as an empty hand.
    TakeableObject* held = body && body->hasObjectOnHand ? body->objectOnHand.get() : nullptr;
    if (held) {
        // A piece with no chapter chosen in this level has nothing to complete: it is refused like any item.
        if (tv && tv->currentChapter && IsMaskPiece(*tv, *held)) {
            if (SoundManager* s = SoundManager::Instance()) s->PlaySound("puzle_complete");
            tv->ChapterCompleted();
            // The piece is used up only on success; a refused item stays in the hand.
            held->OnDestroyItem();
            return;
        }
        MessagesManager::ShowMessage("skeleton_set_object_fail", kMessageSeconds);
        return;
    }
    // Without a TV the count is 0, so the ordinary progress message is shown.
    const int done = tv ? tv->CompletedChapters() : 0;
    if (done >= TvBehaviour::kChapters) MessagesManager::ShowMessage("message_mask_need_grial", kMessageSeconds);
    else MessagesManager::ShowMessage("mask_look_message", std::to_string(done), kMessageSeconds);
}
