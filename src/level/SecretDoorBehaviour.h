#pragma once
#include <optional>

#include "level/OpenCloseBehaviour.h"

class MuseumDoorButtonBehaviour;
class SecretDoorLockerWoodBehaviour;

// The bunker's secret door: it opens only with its wooden bar away, a picture light on in the bunker and
// its button used once. In the bunker's opening cut-scene it swings slowly on its first curve.
class SecretDoorBehaviour : public OpenCloseBehaviour {
public:
    Ref<SecretDoorLockerWoodBehaviour> woodLocker;
    Ref<MuseumDoorButtonBehaviour> buttonBehaviour;
    std::optional<AnimationCurve> firstOpenCurve;

    void Touched(bool byPlayer, bool child, ZombieBehaviour* nun) override;
};
