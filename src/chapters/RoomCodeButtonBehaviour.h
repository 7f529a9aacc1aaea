#pragma once
#include "player/TouchableElement.h"

// One key of a keypad: a digit (0 to 9), clear (-2) or accept (-1); its keypad is the RoomCodeBehaviour
// on its parent object. Every touch pushes the key in and lets it back out.
class RoomCodeButtonBehaviour : public TouchableElement {
public:
    static constexpr int kClear = -2, kAccept = -1;
    static constexpr float kPressedX = 0.02f, kRestX = 0.033f;  // the key's local X, m

    int number = 0;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
