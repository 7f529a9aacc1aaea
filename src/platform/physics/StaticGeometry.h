#pragma once
#include <map>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/TriangleMesh.h"

class Collider;
class GameObject;
class Scene;

// Gathers a level's fixed geometry (floors, walls, stairs) in world space, by layer, and turns it into one
// MeshCollider per layer: one tree of triangles is searched much faster than hundreds of boxes. The same
// triangles feed the navigation mesh (triangles()).
class StaticGeometry {
public:
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity(),
                int layer = 0);
    void AddMesh(const TriangleMesh& worldMesh, int layer = 0);
    // Adds a box or mesh collider as it stands now, on its object's layer. Returns false for other shapes.
    bool AddCollider(const Collider& collider);

    // Every layer's triangles together.
    TriangleMesh triangles() const;
    const std::map<int, TriangleMesh>& layers() const { return layers_; }
    bool empty() const { return layers_.empty(); }

    // One object per layer, named "StaticGeometry <layer>", at the origin of `scene` (under `parent` when
    // given), each with a MeshCollider holding that layer's triangles, less the faces where two of its boxes
    // meet back to back.
    std::vector<GameObject*> Build(Scene& scene, GameObject* parent = nullptr) const;
    // `mesh` without its pairs of triangles on the same corners facing away from each other.
    static TriangleMesh WithoutTwinFaces(const TriangleMesh& mesh);

private:
    std::map<int, TriangleMesh> layers_;
};
