#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Vector2.h"

// A nun passage that opens on the harder difficulties or when a trap door opens it: its box collider
// and its cut out of the walkable floor, each optional, go away while it is open.
class EasyModeColliderBehaviour : public Behaviour {
public:
    bool automatic = false;  // scene data: opens by itself at start on every difficulty above easy
    Vector2 rect;            // the cut's size when closed (width, depth), m

    // Opens the passage, unless the main nun's cosmetic keeps her from crawling.
    void DoDisable();
    void DoEnable();

    void Awake() override;
    void Start() override;
};
