#include "platform/render/MeshData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "platform/core/Mathf.h"

namespace {
using Vertex = MeshData::Vertex;

// A rectangle facing `normal`, its texture upright as seen from that side: u runs along `right` (the
// viewer's right) and v along `up`. The game's world is left-handed, so the face's normal is
// Cross(up, right) and its corners wind clockwise seen from the front.
void AddQuad(MeshData& m, const Vector3& centre, const Vector3& right, const Vector3& up) {
    Vector3 n = Vector3::Cross(up, right).normalized();
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({centre - right - up, n, {0, 0}});
    m.vertices.push_back({centre + right - up, n, {1, 0}});
    m.vertices.push_back({centre + right + up, n, {1, 1}});
    m.vertices.push_back({centre - right + up, n, {0, 1}});
    for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) m.indices.push_back(base + i);
}

// A ring-by-ring surface of revolution about y: `rings` + 1 rows of `segments` + 1 vertices, each row a
// radius and a height with the normal's tilt.
struct Row {
    float radius, y, normalY, normalR, v;
};

void AddLathe(MeshData& m, const std::vector<Row>& rows, int segments) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (const Row& r : rows) {
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
            // Turning from +z towards -x, so that u runs to the right of a viewer outside.
            float cx = -std::sin(a), cz = std::cos(a);
            Vector3 n{cx * r.normalR, r.normalY, cz * r.normalR};
            m.vertices.push_back({{cx * r.radius, r.y, cz * r.radius}, n.normalized(),
                                  {static_cast<float>(s) / static_cast<float>(segments), r.v}});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments) + 1;
    for (uint32_t row = 0; row + 1 < rows.size(); ++row) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + row * stride + s, b = a + 1, c = a + stride, d = c + 1;
            m.indices.insert(m.indices.end(), {a, d, b, a, c, d});
        }
    }
}

void AddDisc(MeshData& m, float y, float radius, bool up, int segments) {
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    Vector3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
        // Seen from below, +x lies to the viewer's left.
        float u = 0.5f + (up ? 0.5f : -0.5f) * std::sin(a);
        m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius}, n, {u, 0.5f + std::cos(a) * 0.5f}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        if (up) m.indices.insert(m.indices.end(), {centre, a, b});
        else m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

// Rows of a half sphere of `radius` centred at height `cy`, from its pole to its equator (top) or
// from its equator down to its pole, always listed bottom to top.
void HemisphereRows(std::vector<Row>& rows, float radius, float cy, bool top, int rings, float v0, float v1) {
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rings);
        float lat = top ? t * Mathf::PI * 0.5f : -Mathf::PI * 0.5f + t * Mathf::PI * 0.5f;
        rows.push_back({std::cos(lat) * radius, cy + std::sin(lat) * radius, std::sin(lat), std::cos(lat),
                        v0 + (v1 - v0) * t});
    }
}
// The triangles sorted into parts by the key `keyOf` gives each (from its three vertices), one mesh per
// key, in the keys' order.
template <typename Key, typename KeyOf>
std::vector<MeshData> SplitBy(const MeshData& mesh, KeyOf keyOf) {
    std::map<Key, MeshData> parts;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex* tri[3] = {&mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                                &mesh.vertices[mesh.indices[i + 2]]};
        MeshData& part = parts[keyOf(tri)];
        for (const Vertex* v : tri) {
            part.indices.push_back(static_cast<uint32_t>(part.vertices.size()));
            part.vertices.push_back(*v);
        }
    }
    std::vector<MeshData> out;
    for (auto& [key, part] : parts) out.push_back(std::move(part));
    return out;
}

// Calls `emit` with the triangle, halved across its longest edge while that is longer than maxEdge (when
// maxEdge > 0); the halves keep the winding.
template <class Emit>
void Halve(const std::array<Vector3, 3>& triangle, float maxEdge, Emit&& emit) {
    std::vector<std::array<Vector3, 3>> pending{triangle};
    while (!pending.empty()) {
        auto [a, b, c] = pending.back();
        pending.pop_back();
        float ab = Vector3::Distance(a, b), bc = Vector3::Distance(b, c), ca = Vector3::Distance(c, a);
        float longest = std::max({ab, bc, ca});
        if (maxEdge > 0 && longest > maxEdge) {
            if (longest == ab) {
                Vector3 mid = (a + b) * 0.5f;
                pending.push_back({a, mid, c});
                pending.push_back({mid, b, c});
            } else if (longest == bc) {
                Vector3 mid = (b + c) * 0.5f;
                pending.push_back({a, b, mid});
                pending.push_back({a, mid, c});
            } else {
                Vector3 mid = (c + a) * 0.5f;
                pending.push_back({a, b, mid});
                pending.push_back({mid, b, c});
            }
            continue;
        }
        emit(a, b, c);
    }
}
}  // namespace

MeshData MeshData::Primitive(PrimitiveShape shape, int detail) {
    MeshData m;
    // Round shapes in three grades: full, and coarser for when they cover few pixels.
    static constexpr int kSegmentsOf[kDetailGrades] = {24, 12, 8}, kRingsOf[kDetailGrades] = {8, 4, 2};
    const int grade = std::clamp(detail, 0, kDetailGrades - 1);
    const int kSegments = kSegmentsOf[grade], kRings = kRingsOf[grade];
    switch (shape) {
    case PrimitiveShape::None: break;
    case PrimitiveShape::Cube:
        for (Vector3 n : {Vector3::right(), Vector3::left(), Vector3::up(), Vector3::down(), Vector3::forward(), Vector3::back()}) {
            // Side faces stand upright; the top and bottom have +z or -z as their up.
            Vector3 up = n.y != 0 ? Vector3::forward() * n.y : Vector3::up();
            AddQuad(m, n * 0.5f, Vector3::Cross(n, up) * 0.5f, up * 0.5f);
        }
        break;
    case PrimitiveShape::Sphere: {
        std::vector<Row> rows;
        HemisphereRows(rows, 0.5f, 0, false, kRings, 0.0f, 0.5f);
        rows.pop_back();
        HemisphereRows(rows, 0.5f, 0, true, kRings, 0.5f, 1.0f);
        AddLathe(m, rows, kSegments);
        break;
    }
    case PrimitiveShape::Capsule: {
        std::vector<Row> rows;
        HemisphereRows(rows, 0.5f, -0.5f, false, kRings, 0.0f, 0.25f);
        HemisphereRows(rows, 0.5f, 0.5f, true, kRings, 0.75f, 1.0f);
        AddLathe(m, rows, kSegments);
        break;
    }
    case PrimitiveShape::Cylinder:
        AddLathe(m, {{0.5f, -1, 0, 1, 0}, {0.5f, 1, 0, 1, 1}}, kSegments);
        AddDisc(m, 1, 0.5f, true, kSegments);
        AddDisc(m, -1, 0.5f, false, kSegments);
        break;
    case PrimitiveShape::Plane: AddQuad(m, Vector3::zero(), {5, 0, 0}, {0, 0, 5}); break;
    case PrimitiveShape::Quad: AddQuad(m, Vector3::zero(), {0.5f, 0, 0}, {0, 0.5f, 0}); break;
    }
    return m;
}

MeshData MeshData::FromTriangles(const TriangleMesh& mesh, float maxEdge) {
    MeshData m;
    const auto& v = mesh.vertices;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        int count = static_cast<int>(v.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= count || ib >= count || ic >= count) continue;
        Vector3 n = Vector3::Cross(v[static_cast<size_t>(ib)] - v[static_cast<size_t>(ia)],
                                   v[static_cast<size_t>(ic)] - v[static_cast<size_t>(ia)]);
        if (n.sqrMagnitude() < 1e-12f) continue;
        n = n.normalized();
        float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        // Upright and unmirrored seen from the front: v climbs (or runs along +z on floors and
        // ceilings), u runs to the viewer's right.
        auto uv = [&](const Vector3& p) -> Vector2 {
            if (ay >= ax && ay >= az) return {n.y > 0 ? p.x : -p.x, p.z};
            if (ax >= az) return {n.x > 0 ? p.z : -p.z, p.y};
            return {n.z < 0 ? p.x : -p.x, p.y};
        };
        Halve({v[static_cast<size_t>(ia)], v[static_cast<size_t>(ib)], v[static_cast<size_t>(ic)]}, maxEdge,
              [&](const Vector3& a, const Vector3& b, const Vector3& c) {
                  uint32_t base = static_cast<uint32_t>(m.vertices.size());
                  m.vertices.push_back({a, n, uv(a)});
                  m.vertices.push_back({b, n, uv(b)});
                  m.vertices.push_back({c, n, uv(c)});
                  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
              });
    }
    return m;
}

MeshData MeshData::Subdivided(float maxEdge) const {
    MeshData m;
    std::map<std::array<float, 6>, uint32_t> shared;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
        // Texture coordinates are linear across a flat face: a point's are the triangle's at its weights.
        const Vector3 e1 = b.position - a.position, e2 = c.position - a.position;
        const float d11 = Vector3::Dot(e1, e1), d12 = Vector3::Dot(e1, e2), d22 = Vector3::Dot(e2, e2);
        const float det = d11 * d22 - d12 * d12;
        auto at = [&](const Vector3& p) -> Vertex {
            if (std::fabs(det) < 1e-12f) return {p, a.normal, a.uv};
            const Vector3 d = p - a.position;
            const float d1 = Vector3::Dot(d, e1), d2 = Vector3::Dot(d, e2);
            const float wb = (d22 * d1 - d12 * d2) / det, wc = (d11 * d2 - d12 * d1) / det;
            return {p, a.normal, a.uv + (b.uv - a.uv) * wb + (c.uv - a.uv) * wc};
        };
        // Corners that the halves share are one vertex: the renderer shades each once.
        auto corner = [&](const Vector3& p) {
            const std::array<float, 6> key{p.x, p.y, p.z, a.normal.x, a.normal.y, a.normal.z};
            auto [it, fresh] = shared.try_emplace(key, static_cast<uint32_t>(m.vertices.size()));
            if (fresh) m.vertices.push_back(at(p));
            m.indices.push_back(it->second);
        };
        Halve({a.position, b.position, c.position}, maxEdge, [&](const Vector3& p, const Vector3& q, const Vector3& r) {
            corner(p);
            corner(q);
            corner(r);
        });
    }
    return m;
}

void MeshData::BoundingSphere(Vector3& centre, float& radius) const {
    centre = Vector3::zero();
    radius = 0;
    if (vertices.empty()) return;
    Vector3 lo = vertices.front().position, hi = lo;
    for (const Vertex& vx : vertices) {
        const Vector3& p = vx.position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    centre = (lo + hi) * 0.5f;
    for (const Vertex& vx : vertices) radius = std::max(radius, Vector3::Distance(centre, vx.position));
}

std::vector<MeshData> MeshData::SplitByFacing(float slab) const {
    return SplitBy<std::pair<int, int>>(*this, [&](const Vertex* const* tri) {
        const Vector3& n = tri[0]->normal;
        const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
        const int axis = ax >= ay && ax >= az ? 0 : (ay >= az ? 1 : 2);
        const float along = axis == 0 ? n.x : (axis == 1 ? n.y : n.z);
        const Vector3 middle = (tri[0]->position + tri[1]->position + tri[2]->position) / 3.0f;
        const float depth = axis == 0 ? middle.x : (axis == 1 ? middle.y : middle.z);
        return std::make_pair(axis * 2 + (along < 0 ? 1 : 0), static_cast<int>(std::floor(depth / slab)));
    });
}

std::vector<MeshData> MeshData::SplitIntoCells(float cell) const {
    return SplitBy<std::tuple<int, int, int>>(*this, [&](const Vertex* const* tri) {
        const Vector3 middle = (tri[0]->position + tri[1]->position + tri[2]->position) / 3.0f;
        return std::make_tuple(static_cast<int>(std::floor(middle.x / cell)), static_cast<int>(std::floor(middle.y / cell)),
                               static_cast<int>(std::floor(middle.z / cell)));
    });
}
