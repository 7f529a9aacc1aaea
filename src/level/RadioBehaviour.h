#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// The secretary's radio: it plays three times, loud enough for the nun to come, then no longer works; a
// playing radio is switched off by a touch.
class RadioBehaviour : public TouchableElement {
public:
    static constexpr int kPlays = 3;
    static constexpr float kLoudness = 20.0f;

    Ref<GameObject> noisePosition;  // where the nun hears it (scene data; the radio itself when left out)
    int tries = 0;

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
