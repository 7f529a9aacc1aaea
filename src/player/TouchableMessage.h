#pragma once
#include <string>

#include "player/TouchableElement.h"

// A sign, picture or curiosity that shows a message when touched, and may make a sound; it can be read
// again and again.
class TouchableMessage : public TouchableElement {
public:
    std::string key;  // the message's term; empty shows none
    bool playSound = false;
    std::string sound;     // sound group, played at the element
    float seconds = 5.0f;  // how long the message stays

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
