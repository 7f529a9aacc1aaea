#pragma once
#include "platform/core/InstanceSlot.h"
#include "player/TouchableElement.h"

// The mask pedestal in the bunker: the child brings a chapter's mask piece to it, which completes the chapter;
// with an empty hand it tells how far the mask is. It is switched off once the whole mask is there.
class MaskPuzleBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<MaskPuzleBehaviour> instance;
    static constexpr int kPieceID = 1000;
    static constexpr float kMessageSeconds = 5.0f;

    void Initialize() override;
    // The player's action on the pedestal; the arguments are not read.
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The pedestal takes no more pieces.
    void OnDisablePuzle() { interactuable = false; }
    void OnDestroy() override;
};
