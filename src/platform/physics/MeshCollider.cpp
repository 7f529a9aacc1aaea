/*
 * Holds a shared triangle mesh and answers nearest-point queries by trying its triangles one after
 * another, so a query costs time in proportion to the mesh. Replacing the mesh raises a version
 * number, even when the same pointer is set again.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace {
// Nearest point of triangle abc to p (the region tests of Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // Beside edge ab, d1 / (d1 - d3) is the fraction along it. With a (0,0,0), b (4,0,0), c
    // (0,4,0) and p (1,-2,0), d1 is 4 and d3 is -12, giving 1/4 and the point (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}
}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    ++version_;
}

Vector3 MeshCollider::ClosestPoint(const Vector3& position) const {
    if (!mesh_ || mesh_->empty()) return position;
    const Transform& t = transform();
    Vector3 local = t.InverseTransformPoint(position);
    // Searched in local space, then measured in world space, so a scaled mesh still answers its nearest point.
    Vector3 best = position;
    // Negative means no triangle was measured yet; if all are skipped, the position itself is
    // returned.
    float bestDist = -1;
    int nv = static_cast<int>(mesh_->vertices.size());
    // The bound drops an incomplete triple at the end of the indices.
    for (size_t i = 0; i + 2 < mesh_->indices.size(); i += 3) {
        int ia = mesh_->indices[i], ib = mesh_->indices[i + 1], ic = mesh_->indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= nv || ib >= nv || ic >= nv) continue;
        Vector3 q = t.TransformPoint(ClosestOnTriangle(local, mesh_->vertices[ia], mesh_->vertices[ib], mesh_->vertices[ic]));
        float d = (q - position).sqrMagnitude();
        if (bestDist < 0 || d < bestDist) {
            bestDist = d;
            best = q;
        }
    }
    return best;
}
