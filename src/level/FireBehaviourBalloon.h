#pragma once
#include "level/FireBehaviourBase.h"

// The rescue balloon's fire: flames and blasts show the balloon's own fire. It never counts as started, so
// a Restore never reaches its OnRestored.
class FireBehaviourBalloon : public FireBehaviourBase {
public:
    void StartBurn() override { Light(); }
    void StartBurnByExplosion() override { Light(); }
    void BurnInmediate() override { Light(); }
    void OnRestored() override;

private:
    static void Light();
};
