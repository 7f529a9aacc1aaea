#pragma once
#include "level/OpenCloseBehaviour.h"

// The wooden bar across the bunker's secret door: swung away, the door is shut but may be opened; swung
// back, it is locked for good. While the door stands open or moves, the bar stays where it is.
class SecretDoorLockerWoodBehaviour : public OpenCloseBehaviour {
public:
    Ref<OpenCloseBehaviour> door;
    Ref<GameObject> secretLaundryTrigger;

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;

private:
    void SetDoorUsable(bool usable);
};
