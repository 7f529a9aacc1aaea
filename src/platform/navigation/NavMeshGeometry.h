#pragma once
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/TriangleMesh.h"

// The level's static geometry as the navigation mesh sees it: a triangle list in world space, each
// triangle marked walkable or not. The level loader fills it with the same triangles it gives the
// physics static mesh. A walkable triangle carries the mesh where its slope allows (either winding
// counts, as it does for the physics mesh); a non-walkable one only blocks: it is never stood on,
// but nothing passes through it either.
class NavMeshGeometry {
public:
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable = true);
    // Triangles given as indices into `vertices`, three per triangle.
    void AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, bool walkable = true);
    // The triangles the physics static mesh is made of (StaticGeometry::triangles()).
    void AddMesh(const TriangleMesh& mesh, bool walkable = true);
    // A box of full size `size` (metres) centred at `center`, turned by `rotation`: twelve triangles.
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity(),
                bool walkable = true);
    void Clear();

    int triangleCount() const { return static_cast<int>(walkable_.size()); }
    bool empty() const { return walkable_.empty(); }
    // Three floats per vertex, x y z.
    const std::vector<float>& vertices() const { return vertices_; }
    // Three vertex indices per triangle.
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<unsigned char>& walkable() const { return walkable_; }
    void Bounds(Vector3& min, Vector3& max) const;

private:
    int AddVertex(const Vector3& v);
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<unsigned char> walkable_;
};
