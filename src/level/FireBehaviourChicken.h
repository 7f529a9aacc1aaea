#pragma once
#include "level/FireBehaviourBase.h"

class ChickenBehaviour;

// The chicken's fire: any flame or blast grills it; no mesh of its own darkens.
class FireBehaviourChicken : public FireBehaviourBase {
public:
    Ref<ChickenBehaviour> chicken;

    void StartBurn() override { Grill(); }
    void StartBurnByExplosion() override { Grill(); }
    void BurnInmediate() override { Grill(); }

private:
    void Grill();
};
