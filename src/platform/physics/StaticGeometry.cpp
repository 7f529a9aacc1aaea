#include "platform/physics/StaticGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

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
        go->AddComponent<MeshCollider>()->SetMesh(std::make_shared<TriangleMesh>(mesh));
        out.push_back(go);
    }
    return out;
}
