#pragma once
#include "level/FireBehaviourBase.h"

class FastHide;

// A quick hiding spot that burns: while it burns its hiding trigger is off.
class FireBehaviourHide : public FireBehaviourBase {
public:
    Ref<FastHide> hide;

    void StartBurn() override;
    void StartBurnByExplosion() override;
    void FinishBurn() override;
    void OnRestored() override;
};
