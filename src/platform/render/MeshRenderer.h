#pragma once
#include <memory>

#include "platform/physics/TriangleMesh.h"
#include "platform/render/Renderer.h"

// The simple shapes a mesh renderer can draw, each of unit size before the object's scale.
enum class PrimitiveShape { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// Draws a shape with its materials at its object's transform: its own triangle mesh when it has one
// (the level's merged blocks), else its primitive shape.
class MeshRenderer : public Renderer {
public:
    using Roster = MeshRenderer;  // the renderer's list of what it draws
    PrimitiveShape shape = PrimitiveShape::Cube;

    // The mesh, in the object's local space, is shared, not copied; SetMesh again after changing it.
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh) { mesh_ = std::move(mesh); }
    const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return mesh_; }

private:
    std::shared_ptr<const TriangleMesh> mesh_;
};
