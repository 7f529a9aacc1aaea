#pragma once
#include <vector>

#include "platform/animation/AnimationCurve.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// The balcony's crank: each turn moves the platform one step along its track, four steps in all.
class ManivelaBalconyBehaviour : public TouchableElement {
public:
    static constexpr int kLastStep = 4;

    // Scene data.
    std::vector<float> positions;  // the platform's local Z at each step, five entries
    Ref<GameObject> platform, manivela;
    float moveDuration = 2.0f;  // s
    AnimationCurve moveCurve = AnimationCurve::EaseInOut(0, 0, 1, 1);

    bool isUsing = false;
    int currentPosition = 0;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The next step without the touch's guards.
    void OnMoveToNextPosition();
    void OnMove();
    void OnMoveComplete() { isUsing = false; }
};
