#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A shaft of light in the air: a soft cone from its object's position along its forward (+Z), adding
// its colour to what lies behind, brightest at the source and fading to nothing at `length`, soft at its
// sides. It lights nothing; a Light beside it does that. Colour and angle are tweened by the effects
// that show it (Tweens::DOColor, Tweens::DOSpotAngle).
class VolumetricLightBeam : public Component {
public:
    Color color = Color::white();  // alpha: how strong the beam is
    float spotAngle = 35.0f;       // degrees, the cone's full opening
    float length = 4.0f;           // metres
    float startRadius = 0.1f;      // metres, the cone's width at its source

    // Every enabled beam on an active object, in the order they were enabled (the renderer draws these).
    static const std::vector<VolumetricLightBeam*>& enabledBeams();

    ~VolumetricLightBeam() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool listed_ = false;
};
