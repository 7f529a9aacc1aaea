#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/render/MeshRenderer.h"

// A simple shape a level file places for its fittings (a lamp's shade and bulb, a window pane, a sill):
// drawn in one of the level's surfaces (LevelLook) or in a plain colour, and glowing where it gives light
// of its own. The shape is of unit size; the object's scale sizes it.
class LevelShape : public Behaviour {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
    std::string surface;              // a LevelLook surface; empty for the plain colour
    Color color = Color::white();     // the plain colour, or the surface's tint when it names one
    Color emission = Color::black();  // light of its own, black for none (a bulb glows)

    // When it wakes: the object gets its mesh renderer and material.
    void Awake() override;
};
