#pragma once
#include "level/OpenCloseBehaviour.h"

// The generator lever: pulled down while holding the cable (item 1), it takes the cable and the light
// comes on; pulled with empty hands or with anything else it springs back. Used once.
class LightSwitchBehaviour : public OpenCloseBehaviour {
public:
    static constexpr int kCableID = 1;

    bool hasItem = false;
    Ref<GameObject> cable;  // the cable shown in the generator

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
    void OnFinishAction() override;
    // Tween completion of the spring back.
    void OnClosedAutomatically();

    Routine TrySetItem();
};
