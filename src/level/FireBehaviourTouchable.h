#pragma once
#include "level/FireBehaviourBase.h"

class TouchableElement;

// An element that burns: it cannot be used while it burns and is usable again once burnt or restored.
class FireBehaviourTouchable : public FireBehaviourBase {
public:
    Ref<TouchableElement> touchable;

    void Initialize() override;
    void StartBurn() override;
    void StartBurnByExplosion() override;
    void BurnInmediate() override;
    void FinishBurn() override;
    void OnRestored() override;

private:
    void TellStart();
    void TellOver();
};
