#pragma once
#include <vector>

#include "chapters/SkeletonPiece.h"
#include "platform/core/InstanceSlot.h"
#include "player/TouchableElement.h"

class TakeableObject;

// The skeleton missing three pieces: each item that fits is taken from the hand and shown in its place.
// With every piece set, the nun prays before it and leaves the nun room's code (the nun asks CanPray).
class SkeletonBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<SkeletonBehaviour> instance;
    static constexpr int kPieces = 3;
    static constexpr int kAlternativeID = 120;  // the bone that fits in place of a piece's own item
    static constexpr int kAlternativeHint = 12;  // what the hints hear when it is set

    // Tuning (scene data): the pieces, as the level gives them in parallel lists.
    std::vector<SkeletonPiece> pieces;
    std::vector<Ref<GameObject>> pieceItems, pieceAlternativeItems;

    // Run-time state.
    int items = 0;  // pieces set so far

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // Every piece is set (no pieces at all counts as complete).
    bool CanPray() const;
    // The piece the item `id` fits, or null: the first unset one, in list order.
    SkeletonPiece* CheckCanSetItem(int id);

    void Awake() override;

private:
    void SetPiece(SkeletonPiece& piece, TakeableObject& held);
};
