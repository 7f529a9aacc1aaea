#pragma once
#include "player/TouchableElement.h"

// The laundry's telephone: with the van's number in the hand it calls the van, which comes at once.
class TelephoneBehaviour : public TouchableElement {
public:
    static constexpr int kNumber = 8885;
    static constexpr float kHandsetUp = 0.33f, kHandsetDown = 0.3f;  // the handset's local height, m

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
    void OnFinishTryCall();
    void OnFinishCall();

private:
    void MoveHandset(float y);
    void Sound(const char* group, float volume);
};
