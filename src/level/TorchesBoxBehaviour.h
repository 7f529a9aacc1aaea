#pragma once
#include <string>

#include "platform/core/InstanceSlot.h"
#include "player/TouchableElement.h"

// The torch box: a free torch into the hand at every touch, with at most ten of its torches in the
// school at once; a torch that burns out makes room for the next.
class TorchesBoxBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<TorchesBoxBehaviour> instance;
    static constexpr int kMostTorches = 10;
    static constexpr float kHandDelay = 0.02f;  // s before the new torch goes into the hand

    std::string torch_template;  // the level's template of a torch

    // Run-time state: torches handed out and not yet used up.
    int spawnAmount = 0;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // A torch of the box has burnt out.
    virtual void OnWastedTorch();

    void Awake() override;

private:
    Routine GiveTorch(Ref<GameObject> torch);
};
