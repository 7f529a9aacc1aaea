#pragma once
#include <optional>
#include <string>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/Vector3.h"
#include "player/TouchableElement.h"

// One leaf of the mausoleum's door: shut until the three stones are set, then one touch opens both leaves.
class MausoleoDoorBehaviour : public TouchableElement {
public:
    static constexpr float kHearingHeight = 1.5f;  // m: audioOpen is heard by a player this close in height

    Vector3 rotationOpened;  // local Euler angles of the open leaf, degrees
    std::optional<AnimationCurve> openCurve;
    std::string audioOpen;  // sound group; empty for none
    float actionTime = 1.0f;  // s
    Vector3 noiseLocalPosition;
    Ref<MausoleoDoorBehaviour> otherDoor;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* nun) override;
    void OpenDoor();
};
