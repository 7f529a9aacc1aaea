/*
 * Cuts the rope on a touch that passes three checks in order: the chapter, not yet used, and the
 * cutter. A failed first or last check shows a message, while a used rope stays silent. The cut
 * then marks itself done and passes control to the mannequin's OnAction.
 */
#include "chapters/ManequinActionBehaviour.h"

#include "chapters/ManequinBehaviour.h"
#include "chapters/TvBehaviour.h"
#include "platform/audio/SoundManager.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayersManager.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"

void ManequinActionBehaviour::Initialize() { instance = this; }

void ManequinActionBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    const TvBehaviour* tv = TvBehaviour::instance;
    if (!tv || !tv->ChapterAvailable(kChapter)) {
        MessagesManager::ShowNeedChapter(kChapter);
        return;
    }
    if (used) return;
    const PlayersManager* players = PlayersManager::instance;
    if (!players || !players->HasObject(kCutterID)) {
        MessagesManager::ShowMessage("mannequin");
        return;
    }
    if (SoundManager* s = SoundManager::Instance()) {
        s->PlaySound("rope");
        s->PlaySound("puzle_complete");
    }
    TipsManager::OnUsedItem(kCutterID);
    if (rope)
        if (auto* box = rope->GetComponent<BoxCollider>()) box->SetEnabled(false);
    TipsManager::OnSeenItem(kMannequinHint);
    // Set before the mannequin is let go, so a further touch cannot start the fall and its message
    // again.
    used = true;
    interactuable = false;
    if (manequin) manequin->OnAction();
    if (rope) rope->SetActive(false);  // last: the rope may be this very object
}
