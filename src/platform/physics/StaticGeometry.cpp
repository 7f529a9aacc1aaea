#include "platform/physics/StaticGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"

void StaticGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation, int layer) {
    layers_[std::clamp(layer, 0, 31)].AddBox(center, {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, rotation);
}

void StaticGeometry::AddMesh(const TriangleMesh& worldMesh, int layer) {
    if (!worldMesh.empty()) layers_[std::clamp(layer, 0, 31)].Append(worldMesh);
}

bool StaticGeometry::AddCollider(const Collider& collider) {
    const Transform& t = collider.transform();
    int layer = collider.gameObject()->layer;
    if (auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        Vector3 s = t.lossyScale();
        Quaternion q = t.rotation();
        Vector3 c = t.position() + q * Vector3::Scale(box->center, s);
        AddBox(c, Vector3::Scale(box->size, s), q, layer);
        return true;
    }
    if (auto* mc = dynamic_cast<const MeshCollider*>(&collider)) {
        if (!mc->sharedMesh()) return false;
        TriangleMesh world;
        world.indices = mc->sharedMesh()->indices;
        for (const Vector3& v : mc->sharedMesh()->vertices) world.vertices.push_back(t.TransformPoint(v));
        AddMesh(world, layer);
        return true;
    }
    return false;
}

namespace {
// A triangle's corners rounded to a millimetre, in order, whichever way round it is written.
using Corners = std::array<std::array<long, 3>, 3>;
Corners CornersOf(const TriangleMesh& mesh, int triangle) {
    Corners c;
    for (int k = 0; k < 3; ++k) {
        const Vector3& v = mesh.vertices[mesh.indices[triangle * 3 + k]];
        c[k] = {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
    }
    std::sort(c.begin(), c.end());
    return c;
}
}  // namespace

TriangleMesh StaticGeometry::WithoutTwinFaces(const TriangleMesh& mesh) {
    // Two boxes side by side (a floor laid in slabs) each have a face where they meet, back to back: inside
    // the solid, where nothing should touch, yet a thin thing sunk a little at the seam met their sides and
    // was pushed sideways into the crack. A triangle with the same corners as another facing the other way
    // is such a face; both go.
    const int n = mesh.triangleCount();
    std::map<Corners, std::vector<int>> byCorners;
    for (int t = 0; t < n; ++t) byCorners[CornersOf(mesh, t)].push_back(t);
    auto normal = [&](int t) {
        const Vector3& a = mesh.vertices[mesh.indices[t * 3]];
        return Vector3::Cross(mesh.vertices[mesh.indices[t * 3 + 1]] - a, mesh.vertices[mesh.indices[t * 3 + 2]] - a);
    };
    std::vector<bool> gone(n, false);
    for (auto& [corners, same] : byCorners)
        for (size_t i = 0; i < same.size(); ++i)
            for (size_t j = i + 1; j < same.size() && !gone[same[i]]; ++j)
                if (!gone[same[j]] && Vector3::Dot(normal(same[i]), normal(same[j])) < 0) gone[same[i]] = gone[same[j]] = true;
    TriangleMesh out;
    out.vertices = mesh.vertices;
    for (int t = 0; t < n; ++t)
        if (!gone[t]) out.indices.insert(out.indices.end(), mesh.indices.begin() + t * 3, mesh.indices.begin() + t * 3 + 3);
    return out;
}

TriangleMesh StaticGeometry::triangles() const {
    TriangleMesh all;
    for (auto& [layer, mesh] : layers_) all.Append(mesh);
    return all;
}

std::vector<GameObject*> StaticGeometry::Build(Scene& scene, GameObject* parent) const {
    std::vector<GameObject*> out;
    for (auto& [layer, mesh] : layers_) {
        GameObject* go = scene.CreateGameObject("StaticGeometry " + std::to_string(layer));
        go->layer = layer;
        if (parent) go->transform().SetParent(&parent->transform(), false);
        // Under a moved parent the mesh would move too; its triangles are world space.
        if (parent) {
            go->transform().SetPosition(Vector3::zero());
            go->transform().SetRotation(Quaternion::identity());
        }
        go->AddComponent<MeshCollider>()->SetMesh(std::make_shared<TriangleMesh>(WithoutTwinFaces(mesh)));
        out.push_back(go);
    }
    return out;
}
