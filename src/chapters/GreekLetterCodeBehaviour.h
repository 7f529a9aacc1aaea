#pragma once
#include "player/TouchableElement.h"

class CodeDrawerBehaviour;

// One letter wheel of the code drawer: each touch turns it one letter on (eight letters, 45 degrees apart).
class GreekLetterCodeBehaviour : public TouchableElement {
public:
    static constexpr int kLetters = 8;
    static constexpr float kStepDegrees = 45.0f;

    int currentID = 0;
    Ref<CodeDrawerBehaviour> drawer;
    float smoothTime = 1.0f;
    bool canRotate = true;

    void Awake() override { SetRandomId(); }
    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* nun) override;
    void RotateLetter();
    void SetRandomId();
    void OnFinishRotation();
};
