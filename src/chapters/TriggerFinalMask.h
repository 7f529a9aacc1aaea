#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class MaskPuzleBehaviour;

// Near the pedestal during the last chapter: the player coming within reach of it starts the final mask's
// cut-scene, once.
class TriggerFinalMask : public Behaviour {
public:
    static constexpr float kReach = 2.5f;  // m from the pedestal

    Ref<GameObject> pedestal;
    Ref<MaskPuzleBehaviour> maskPuzzle;

    // Every physics step while a collider is inside.
    void OnTriggerStay(Collider* other) override;
};
