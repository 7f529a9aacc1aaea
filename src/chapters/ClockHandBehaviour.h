#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// One hand of the wall clock, worked by its knob: each touch turns the knob and moves the hand on by a
// twelfth of a turn. The hand is right when it points at the target the clock drew for it.
class ClockHandBehaviour : public TouchableElement {
public:
    enum class ClockHand { HOURS = 0, MINUTES = 1 };
    static constexpr int kPositions = 12;
    static constexpr float kStepDegrees = 30.0f;

    // Tuning (scene data).
    ClockHand handType = ClockHand::HOURS;
    int currentRotation = 0;  // the hand's position in twelfths of a turn
    float smoothTime = 0.5f;  // s, one step's turn
    Ref<GameObject> hand;     // the visible hand, turned about its local Z

    // Run-time state.
    int target = 0;  // drawn by the clock at start, 0 to 11
    bool canRotate = true;

    bool isCorrect() const { return currentRotation == target; }
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    // The end of the knob's turn.
    void OnFinishRotation() { canRotate = true; }

private:
    void Rotate();
};
