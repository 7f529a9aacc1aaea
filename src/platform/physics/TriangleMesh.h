#pragma once
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

// Triangles by index, three indices each. The front face of triangle (a, b, c) is the side that
// Cross(b - a, c - a) points to; boxes are written facing out. Physics and the navigation mesh read the same list.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> indices;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool empty() const { return indices.empty(); }
    void Clear();
    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
    // A box of `size` around `center`, turned by `rotation`: 8 vertices, 12 triangles facing out.
    void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity());
    void Append(const TriangleMesh& other);
    // Lowest and highest corner of the vertices; both zero when empty.
    void Bounds(Vector3& min, Vector3& max) const;
};
