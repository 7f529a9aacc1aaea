#pragma once
#include "platform/core/InstanceSlot.h"
#include "player/TouchableElement.h"

// The box the torches come from. Handing them out arrives with the torches; until then this is the hook
// a torch's fire calls when the torch is used up.
class TorchesBoxBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<TorchesBoxBehaviour> instance;

    virtual void OnWastedTorch() {}

    void Awake() override { instance = this; }
};
