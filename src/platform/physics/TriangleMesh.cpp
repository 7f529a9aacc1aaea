#include "platform/physics/TriangleMesh.h"

#include <algorithm>

void TriangleMesh::Clear() {
    vertices.clear();
    indices.clear();
}

void TriangleMesh::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

void TriangleMesh::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation) {
    Vector3 h = size * 0.5f;
    int base = static_cast<int>(vertices.size());
    // Corner i has x = +h when bit 0 is set, y with bit 1, z with bit 2.
    for (int i = 0; i < 8; ++i) {
        Vector3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        vertices.push_back(center + rotation * local);
    }
    // Each face as two triangles whose Cross(b - a, c - a) points out of the box.
    static constexpr int kFaces[12][3] = {
        {1, 3, 7}, {1, 7, 5},  // +x
        {0, 4, 6}, {0, 6, 2},  // -x
        {2, 6, 7}, {2, 7, 3},  // +y
        {0, 1, 5}, {0, 5, 4},  // -y
        {4, 5, 7}, {4, 7, 6},  // +z
        {0, 2, 3}, {0, 3, 1},  // -z
    };
    for (auto& f : kFaces)
        for (int k : f) indices.push_back(base + k);
}

void TriangleMesh::Append(const TriangleMesh& other) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.indices) indices.push_back(base + i);
}

void TriangleMesh::Bounds(Vector3& min, Vector3& max) const {
    if (vertices.empty()) {
        min = max = Vector3::zero();
        return;
    }
    min = max = vertices.front();
    for (const Vector3& v : vertices) {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
}
