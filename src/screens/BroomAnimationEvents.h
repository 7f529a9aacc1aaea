#pragma once
#include "platform/core/Behaviour.h"

// The broom's clip events in the roof-hole scene: its two knocks on the hole.
class BroomAnimationEvents : public Behaviour {
public:
    void Hit1();
    void Hit2();

    void Awake() override;
    void OnDestroy() override;
};
