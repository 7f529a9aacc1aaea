#pragma once
#include <memory>

#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

// A static triangle mesh in the object's local space, searched through a bounding-volume tree. It is never
// part of a rigid body (a body on its object simulates without it); it follows its transform like any static
// collider. The mesh is shared, not copied; SetMesh again after changing its triangles.
class MeshCollider : public Collider {
public:
    void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
    const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return mesh_; }

    Vector3 ClosestPoint(const Vector3& position) const override;

private:
    friend struct PhysicsAccess;
    std::shared_ptr<const TriangleMesh> mesh_;
    unsigned version_ = 0;  // bumped by SetMesh, so a registered shape is rebuilt
};
