#pragma once
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Shows the level's blood decals only when blood is switched on and the run is not dream mode.
class BloodController : public Behaviour {
public:
    std::vector<Ref<GameObject>> bloodDecals;

    // Once, before the first frame is drawn.
    void Start() override;
};
