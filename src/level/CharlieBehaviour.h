#pragma once
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// The spinning pencil: a touch sets it turning to one of its rotations, for 4 to 8 s, on one of its curves.
class CharlieBehaviour : public TouchableElement {
public:
    static constexpr float kShortest = 4.0f, kLongest = 8.0f;  // s

    // Scene data.
    Ref<GameObject> lapiz;
    std::vector<float> possibleRotations;       // degrees about its Y
    std::vector<AnimationCurve> possibleCurves;

    bool moving = false;
    float lastDuration = 0.0f;  // s of the last spin

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // Tween completion.
    void AnimationFinish();
};
