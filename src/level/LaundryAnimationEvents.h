#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The events of a laundry clip: the cut-scene's mask put on in place of the nun's, and a body hitting the
// ground, heard at camPosition.
class LaundryAnimationEvents : public Behaviour {
public:
    static constexpr float kHitVolume = 1.0f;

    Ref<GameObject> camPosition;  // where the fall is heard

    // Animation event: the cut-scene manager's mask on, its nun's mask off.
    void EnableMask();
    // Animation event: "fallbody1" at camPosition.
    void HitGround();

    void Start() override;
};
