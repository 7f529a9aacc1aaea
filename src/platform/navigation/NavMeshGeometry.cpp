/*
 * Collects a level's triangles in three flat arrays: three floats per vertex, three indices per
 * triangle and one walkable byte per triangle. The adders keep the last two in step, because the
 * mesh build looks up both by triangle number. Vertices are appended without merging duplicates,
 * and indices count from the start of the whole collection.
 */
#include "platform/navigation/NavMeshGeometry.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"

int NavMeshGeometry::AddVertex(const Vector3& v) {
    int i = static_cast<int>(vertices_.size() / 3);
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    return i;
}

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, bool walkable) {
    int i = AddVertex(a), j = AddVertex(b), k = AddVertex(c);
    indices_.insert(indices_.end(), {i, j, k});
    walkable_.push_back(walkable ? 1 : 0);
}

void NavMeshGeometry::AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, bool walkable) {
    // Both checks run before anything is appended, so a bad mesh is skipped whole and the arrays
    // stay consistent.
    if (indices.size() % 3 != 0) {
        Log::Debug("NavMeshGeometry", "AddMesh: index count is not a multiple of three; mesh skipped");
        return;
    }
    for (int i : indices) {
        if (i < 0 || i >= static_cast<int>(vertices.size())) {
            Log::Debug("NavMeshGeometry", "AddMesh: index out of range; mesh skipped");
            return;
        }
    }
    // Shifts the mesh's own indices past the vertices already stored: with 8 present, its index 2
    // becomes 10.
    int base = static_cast<int>(vertices_.size() / 3);
    for (const Vector3& v : vertices) AddVertex(v);
    for (int i : indices) indices_.push_back(base + i);
    walkable_.insert(walkable_.end(), indices.size() / 3, walkable ? 1 : 0);
}

void NavMeshGeometry::AddMesh(const TriangleMesh& mesh, bool walkable) { AddMesh(mesh.vertices, mesh.indices, walkable); }

void NavMeshGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation, bool walkable) {
    Vector3 h = size * 0.5f;
    int base = static_cast<int>(vertices_.size() / 3);
    for (int n = 0; n < 8; ++n) {
        // Corner 5 (binary 101), for example, lies at +x, -y, +z. Offsets are rotated about the
        // centre before it is added.
        Vector3 local{(n & 1) ? h.x : -h.x, (n & 2) ? h.y : -h.y, (n & 4) ? h.z : -h.z};
        AddVertex(center + rotation * local);
    }
    // Corner n has +x when bit 0 is set, +y for bit 1, +z for bit 2. Two triangles per face.
    static const int faces[6][4] = {
        {2, 3, 7, 6},  // top
        {0, 4, 5, 1},  // bottom
        {0, 1, 3, 2},  // -z
        {4, 6, 7, 5},  // +z
        {0, 2, 6, 4},  // -x
        {1, 5, 7, 3},  // +x
    };
    for (auto& f : faces) {
        // Splits the face along its first diagonal: the top becomes 2, 3, 7 and 2, 7, 6. All six
        // faces get the same walkable value; the build's slope test later rules out those too
        // steep to stand on.
        indices_.insert(indices_.end(), {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
        walkable_.insert(walkable_.end(), 2, walkable ? 1 : 0);
    }
}

void NavMeshGeometry::Clear() {
    vertices_.clear();
    indices_.clear();
    walkable_.clear();
}

void NavMeshGeometry::Bounds(Vector3& min, Vector3& max) const {
    // Without this, an empty collection would return the inverted infinite box that the search
    // below starts from.
    if (vertices_.empty()) {
        min = max = Vector3::zero();
        return;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    min = {inf, inf, inf};
    max = {-inf, -inf, -inf};
    for (size_t i = 0; i < vertices_.size(); i += 3) {
        min = {std::min(min.x, vertices_[i]), std::min(min.y, vertices_[i + 1]), std::min(min.z, vertices_[i + 2])};
        max = {std::max(max.x, vertices_[i]), std::max(max.y, vertices_[i + 1]), std::max(max.z, vertices_[i + 2])};
    }
}
