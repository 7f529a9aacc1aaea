#pragma once
#include "platform/render/Renderer.h"

// The simple shapes a mesh renderer can draw, each of unit size before the object's scale.
enum class PrimitiveShape { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// Draws a shape with its materials at its object's transform.
class MeshRenderer : public Renderer {
public:
    PrimitiveShape shape = PrimitiveShape::Cube;
};
