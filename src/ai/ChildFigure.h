#pragma once
#include "platform/core/Behaviour.h"

// A child of the school as the level has it: the small collision capsule its agent moves and its figure of
// primitive shapes in school clothes (a navy pinafore over a white shirt, grey socks, dark shoes), whose
// parts the children's clips move; the basket it carries, the sponge and the iron in its hand, its flames
// and its ragdoll bones. Placed beside a ChildBehaviour, it builds all this when the object wakes.
class ChildFigure : public Behaviour {
public:
    static constexpr float kHalfHeight = 0.6f;  // its centre above its feet, m
    static constexpr float kRadius = 0.22f;     // capsule, m

    void Awake() override;
};
