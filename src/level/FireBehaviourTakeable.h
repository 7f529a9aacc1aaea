#pragma once
#include "level/FireBehaviourBase.h"

class TakeableObject;

// A carried item that burns: it cannot be taken while it burns or once burnt, until it is restored; the
// item is told when the fire starts and when it is over (dynamite and pots explode, a charged doll blows up).
// With alwaysInteractuable the item is left alone and only the base fire runs.
class FireBehaviourTakeable : public FireBehaviourBase {
public:
    Ref<TakeableObject> takeable;
    bool alwaysInteractuable = false;

    void Initialize() override;
    void StartBurn() override;
    void StartBurnByExplosion() override;
    void BurnInmediate() override;
    void FinishBurn() override;
    void OnRestored() override;

private:
    bool Bound() const { return !alwaysInteractuable && takeable; }
    void TellStart();
};
