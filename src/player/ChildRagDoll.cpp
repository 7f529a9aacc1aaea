/*
 * Builds the figure from a table of parts, in table order, so that a parent exists before anything
 * is tied to it. Each part gets a drawn shape, a collider and a kinematic body, and each except
 * the hips a joint to its parent. The rig's own object stays active while the figure under it is
 * switched off at the end. The returned behaviour holds the bodies, legs, eyes and lean for the
 * fall.
 */
#include "player/ChildRagDoll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayerRagDollPart.h"

namespace {

struct PartShape {
    const char* name;
    // Must be lower than the part's own index, because Build looks the parent up among the parts
    // already made.
    int parent;        // index of the part it hangs from, -1 for the hips
    Vector3 local;     // position in the ragdoll's space at rest, m
    Vector3 size;      // drawn size, m
    PrimitiveShape shape;
    float mass;        // kg
    bool leg;
};

// A child of about 1.4 m, its hips 0.8 m up; the camera's eyes sit in the head.
constexpr PartShape kParts[] = {
    {"Hips", -1, {0, -0.6f, 0}, {0.28f, 0.18f, 0.16f}, PrimitiveShape::Cube, 6, false},
    {"Chest", 0, {0, -0.3f, 0}, {0.3f, 0.36f, 0.18f}, PrimitiveShape::Cube, 8, false},
    {"Head", 1, {0, 0.0f, 0}, {0.2f, 0.22f, 0.2f}, PrimitiveShape::Sphere, 3, false},
    {"ArmLeft", 1, {-0.22f, -0.32f, 0}, {0.08f, 0.22f, 0.08f}, PrimitiveShape::Capsule, 1.5f, false},
    {"ArmRight", 1, {0.22f, -0.32f, 0}, {0.08f, 0.22f, 0.08f}, PrimitiveShape::Capsule, 1.5f, false},
    {"LegLeft", 0, {-0.09f, -1.0f, 0}, {0.1f, 0.3f, 0.1f}, PrimitiveShape::Capsule, 3, true},
    {"LegRight", 0, {0.09f, -1.0f, 0}, {0.1f, 0.3f, 0.1f}, PrimitiveShape::Capsule, 3, true},
};

// A crawling child dies lying on his front, his body behind his head.
constexpr float kCrawlingLean = 90.0f;  // degrees

// A drawn capsule of scale 1 is 2 m high, hence the doubled y: a leg's 0.3 gives a 0.6 m capsule
// of radius 0.05 m, reaching from -0.7 to -1.3 around its centre at -1.0.
void AddCollider(GameObject& g, const PartShape& p) {
    switch (p.shape) {
        case PrimitiveShape::Sphere: g.AddComponent<SphereCollider>()->radius = p.size.x / 2; break;
        case PrimitiveShape::Capsule: {
            auto* s = g.AddComponent<CapsuleCollider>();
            s->radius = p.size.x / 2;
            s->height = p.size.y * 2;
            break;
        }
        default: g.AddComponent<BoxCollider>()->size = p.size; break;
    }
}

}  // namespace

PlayerRagDollBehaviour* ChildRagDoll::Build(Scene& scene, Collider* body) {
    GameObject* root = scene.CreateGameObject("PlayerRagDoll");
    auto* rig = root->AddComponent<PlayerRagDollBehaviour>();
    GameObject* figure = scene.CreateGameObject("Ragdoll");
    figure->transform().SetParent(&root->transform(), false);
    rig->ragdoll = figure;

    std::vector<GameObject*> made;
    for (const PartShape& p : kParts) {
        GameObject* part = scene.CreateGameObject(p.name);
        part->transform().SetParent(&(p.parent < 0 ? figure : made[static_cast<size_t>(p.parent)])->transform(), true);
        // `local` is measured from the root, not from the parent: the chest at -0.3 ends up 0.3 m
        // above the hips at -0.6.
        part->transform().SetPosition(root->transform().TransformPoint(p.local));
        // The size scales this child object alone. Scaling the part itself would also distort its
        // collider and the parts hung below it.
        GameObject* look = scene.CreateGameObject("Shape");
        look->transform().SetParent(&part->transform(), false);
        look->transform().localScale = p.size;
        look->AddComponent<MeshRenderer>()->shape = p.shape;
        AddCollider(*part, p);
        auto* rb = part->AddComponent<Rigidbody>();
        rb->mass = p.mass;
        // Keeps the part from falling until something releases it.
        rb->isKinematic = true;
        part->AddComponent<PlayerRagDollPart>();
        if (p.parent >= 0) {
            auto* joint = part->AddComponent<CharacterJoint>();
            joint->connectedBody = made[static_cast<size_t>(p.parent)]->GetComponent<Rigidbody>();
            joint->axis = Vector3::up();
            joint->anchor = Vector3(0, p.size.y / 2, 0);
        }
        // A part overlapping the capsule would otherwise be pushed out of it.
        if (body)
            if (Collider* c = part->GetComponent<Collider>()) Physics::IgnoreCollision(c, body, true);
        if (p.leg) rig->legs.push_back(part);
        rig->ragdollJoints.push_back({rb, {}, {}});
        made.push_back(part);
    }
    GameObject* eyes = scene.CreateGameObject("Eyes");
    // Index 2 is the head in kParts, so a reordered table would move the eyes to another part.
    eyes->transform().SetParent(&made[2]->transform(), false);
    eyes->transform().localPosition = Vector3(0, 0.03f, 0.08f);
    rig->eyes = eyes;
    rig->crawlingLean = kCrawlingLean;
    figure->SetActive(false);
    return rig;
}
