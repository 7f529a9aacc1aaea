#pragma once
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

class ClockBehaviour;

// The button under the wall clock that confirms the time set on its hands; it works only in the chapter
// of the clock (chapter 6, completed or playing).
class ClockButtonBehaviour : public TouchableElement {
public:
    static constexpr int kChapter = 6;
    static constexpr float kPressedX = 0.0f, kRestX = 0.01f;  // the button's local X, m

    Ref<ClockBehaviour> clock;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnSetTime();
    // Pushes the button in and out; it takes no touch until it is back.
    void PressButton();
    void OnFinishButton() { interactuable = true; }
};
