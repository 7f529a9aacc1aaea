#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

enum class LightType { Spot, Directional, Point };
enum class LightShadows { None, Hard, Soft };

// A light source at its object's transform (spots and directional lights shine along +Z).
class Light : public Component {
public:
    using Roster = Light;  // the renderer's list of the lights
    LightType type = LightType::Point;
    float intensity = 1.0f;  // multiplier of color, 0 is dark
    Color color = Color::white();
    float range = 10.0f;      // metres, point and spot lights
    float spotAngle = 30.0f;  // degrees, full cone of a spot light
    LightShadows shadows = LightShadows::None;
};
