#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"

// The skeleton puzzle, as far as the nun asks it: so far only how many pieces are still missing.
class SkeletonBehaviour : public Behaviour {
public:
    static inline InstanceSlot<SkeletonBehaviour> instance;
    int piecesMissing = 0;
    // Every piece is in place (no pieces at all counts as complete).
    bool CanPray() const { return piecesMissing <= 0; }
    void Awake() override { instance = this; }
};
