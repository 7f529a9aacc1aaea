#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class NavMeshCut;

// A wall the nuns' paths meet only in ghost difficulty.
class GhostModeWall : public Behaviour {
public:
    Ref<NavMeshCut> nmc;

    void Awake() override;
};
