#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "player/TouchableElement.h"

// The sewer grate: the player climbs through it to a set point, looking a set way, and the clang is heard.
class StairsBehaviour : public TouchableElement {
public:
    static constexpr float kSwingBack = 0.4f;  // s
    static constexpr float kLoudness = 7.0f;   // noise reach, m

    Ref<GameObject> tpPosition;
    bool alcantarillaOpened = false;
    Ref<GameObject> alcantarilla;  // the grate itself
    float desiredX = 0, desiredY = 0;  // look angles after the climb, degrees
    float zAngle = -90.0f;             // the grate's swing, degrees

    StairsBehaviour() { startInteractuable = true; }

    void Touched(bool byPlayer, bool trapPlayer, ZombieBehaviour* zb) override;
};
