#pragma once
#include "platform/core/InstanceSlot.h"
#include "player/TouchableElement.h"

// The mask pedestal in the bunker. So far the switch that turns it off once the whole mask is there; placing
// the pieces arrives with the mask.
class MaskPuzleBehaviour : public TouchableElement {
public:
    static inline InstanceSlot<MaskPuzleBehaviour> instance;

    void Initialize() override { instance = this; }
    // The pedestal takes no more pieces.
    void OnDisablePuzle() { interactuable = false; }
};
