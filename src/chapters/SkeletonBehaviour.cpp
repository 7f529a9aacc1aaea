/*
 * Lets the player fill the skeleton's gaps with the item in hand. Awake joins the level's parallel
 * lists into pieces; Touched then looks for a piece that takes the held item, and SetPiece uses
 * the item up, shows the part and reports progress. isSet on the pieces decides what still fits
 * and whether CanPray holds, while items only counts for the messages and reports.
 */
#include "chapters/SkeletonBehaviour.h"

#include <algorithm>

#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "player/MyController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "screens/TipsManager.h"
#include "services/AnalyticsController.h"

void SkeletonBehaviour::Awake() {
    instance = this;
    // The item lists may be shorter than pieces; what they do not cover keeps its null reference.
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i < pieceItems.size()) pieces[i].item = pieceItems[i];
        if (i < pieceAlternativeItems.size()) pieces[i].alternativeItem = pieceAlternativeItems[i];
    }
}

bool SkeletonBehaviour::CanPray() const {
    return std::all_of(pieces.begin(), pieces.end(), [](const SkeletonPiece& p) { return p.isSet; });
}

SkeletonPiece* SkeletonBehaviour::CheckCanSetItem(int id) {
    // If pieces 0 and 2 both have validID2 = 120 and an alternativeItem, the first bone goes to
    // piece 0 and the next to piece 2.
    for (SkeletonPiece& p : pieces)
        if (!p.isSet && (p.validID == id || (p.validID2 == id && p.alternativeItem))) return &p;
    return nullptr;
}

void SkeletonBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (CanPray()) {
        MessagesManager::ShowMessage("skeleton_completed");
        return;
    }
    MyController* body = PlayersManager::Current();
    TakeableObject* held = body && body->Holds() ? body->objectOnHand.get() : nullptr;
    if (!held) {
        MessagesManager::ShowMessage("skeleton_description");
        return;
    }
    if (SkeletonPiece* piece = CheckCanSetItem(held->id)) SetPiece(*piece, *held);
    else MessagesManager::ShowMessage("skeleton_set_object_fail");
}

void SkeletonBehaviour::SetPiece(SkeletonPiece& piece, TakeableObject& held) {
    // Read before OnDestroyItem, after which held is not to be relied on.
    const int id = held.id;
    held.OnDestroyItem();  // empties the hand too
    if (id == kAlternativeID) {
        if (piece.alternativeItem) piece.alternativeItem->SetActive(true);
        TipsManager::OnUsedItem(kAlternativeHint);
    } else {
        TipsManager::OnUsedItem(id);
        if (piece.item) piece.item->SetActive(true);
    }
    piece.isSet = true;
    ++items;
    SoundManager* sound = SoundManager::Instance();
    if (sound) sound->PlaySound3DAtPoint("hide", transform().position());
    MessagesManager::ShowMessage("skeleton_set_object", std::to_string(items) + "/3", MessagesManager::kDefaultSeconds);
    AnalyticsController* analytics = AnalyticsController::instance;
    if (analytics) analytics->OnSolvePuzzle("skeleton", items);
    if (sound) sound->PlaySound("puzle_complete");
    // The third piece reports "skeleton" with 3 and then "skeleton-complete"; a set piece does not
    // match again, so this is not repeated.
    if (items == kPieces) {
        if (analytics) analytics->OnSolvePuzzle("skeleton-complete", 0);
        TipsManager::OnCompleteStep(PuzzleType::Skeleton, 0);
    }
}
