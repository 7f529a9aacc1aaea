/*
 * Builds a child's body out of primitive shapes when its object awakes and wires the parts into
 * the ChildBehaviour on the same object. Empty pivots form the skeleton, and coloured shapes,
 * colliders and clips are attached to them. Order matters: the ragdoll bodies must exist before
 * the child collects them in the last step, and the clips must be in place before its Start plays
 * one. Without a ChildBehaviour, only the figure with its clips and bones is made.
 */
#include "ai/ChildFigure.h"

#include <memory>
#include <string>
#include <utility>

#include "ai/CestaChildBehaviour.h"
#include "ai/ChildAnimation.h"
#include "ai/ChildBehaviour.h"
#include "level/LevelLayers.h"
#include "platform/animation/Animation.h"
#include "platform/core/Color.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {

const Color kPinafore(0.10f, 0.13f, 0.30f);
const Color kBluePinafore(0.25f, 0.55f, 0.90f);  // the blue child's, bright enough to tell him apart
const Color kShirt(0.86f, 0.86f, 0.82f);
const Color kSkin(0.86f, 0.72f, 0.62f);
const Color kHair(0.25f, 0.16f, 0.09f);
const Color kSock(0.55f, 0.55f, 0.56f);
const Color kShoe(0.05f, 0.04f, 0.04f);
const Color kWicker(0.62f, 0.48f, 0.28f);
const Color kDirty(0.42f, 0.38f, 0.30f);
// The clean cloths by kind: checks, red, yellow, yellow with flowers, blue with flowers, white.
const Color kCloths[] = {{0.55f, 0.35f, 0.35f}, {0.75f, 0.12f, 0.10f}, {0.88f, 0.78f, 0.20f},
                         {0.92f, 0.85f, 0.45f}, {0.35f, 0.50f, 0.85f}, {0.93f, 0.93f, 0.90f}};

GameObject* Pivot(Scene& scene, const std::string& name, GameObject* parent, const Vector3& local) {
    GameObject* g = scene.CreateGameObject(name);
    // The parent is set without keeping the world pose, and the offset that follows is in the
    // parent's space.
    g->transform().SetParent(&parent->transform(), false);
    g->transform().localPosition = local;
    return g;
}

GameObject* Shape(Scene& scene, GameObject* pivot, const std::string& name, PrimitiveShape shape, const Vector3& local,
                  const Vector3& size, const Color& color) {
    GameObject* g = Pivot(scene, name, pivot, local);
    g->transform().localScale = size;
    auto* renderer = g->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    // Every shape gets a material of its own, so recolouring one leaves the others alone.
    auto material = std::make_shared<Material>("child " + name);
    material->color = color;
    renderer->SetMaterial(std::move(material));
    return g;
}

// A ragdoll bone: a kinematic body with its collider off until the child dies.
void Bone(GameObject* pivot, const Vector3& size, const Vector3& centre) {
    // With this tag a ray that hits a bone is still recognised as hitting a child.
    pivot->tag = "Child";
    auto* box = pivot->AddComponent<BoxCollider>();
    box->size = size;
    box->center = centre;
    box->SetEnabled(false);
    pivot->AddComponent<Rigidbody>()->isKinematic = true;
}

}  // namespace

void ChildFigure::Awake() {
    GameObject* root = gameObject();
    Scene& scene = *root->scene();
    ChildBehaviour* child = root->GetComponent<ChildBehaviour>();
    root->tag = "Child";
    auto* capsule = root->GetComponent<CharacterController>();
    // A controller that is already on the object is kept and only resized.
    if (!capsule) capsule = root->AddComponent<CharacterController>();
    capsule->radius = kRadius;
    capsule->height = 2 * kHalfHeight;
    capsule->stepOffset = 0.3f;

    // The root sits at the middle of the capsule, so the model is lowered by half the height to
    // put its origin at the feet. Heights below count from there: hips 0.59, leg -0.05 and shoe
    // -0.52 put the shoe's centre 0.02 m above the ground. Model must stay a direct child of the
    // root, because ChildAnimation looks for the ChildBehaviour on its parent.
    GameObject* model = Pivot(scene, "Model", root, {0, -kHalfHeight, 0});
    GameObject* hips = Pivot(scene, "Hips", model, {0, 0.59f, 0});
    // The colour is read once, so blueChild has to be set before this Awake runs.
    const Color pinafore = child && child->blueChild ? kBluePinafore : kPinafore;
    Shape(scene, hips, "pinafore skirt", PrimitiveShape::Cylinder, {0, -0.1f, 0}, {0.3f, 0.13f, 0.24f}, pinafore);
    GameObject* spine = Pivot(scene, "Spine", hips, {0, 0.06f, 0});
    Shape(scene, spine, "shirt", PrimitiveShape::Capsule, {0, 0.16f, 0}, {0.25f, 0.19f, 0.18f}, kShirt);
    Shape(scene, spine, "pinafore", PrimitiveShape::Cube, {0, 0.12f, 0.005f}, {0.26f, 0.24f, 0.19f}, pinafore);
    Shape(scene, spine, "collar", PrimitiveShape::Cube, {0, 0.3f, 0.05f}, {0.16f, 0.03f, 0.1f}, kShirt);
    GameObject* head = Pivot(scene, "Head", spine, {0, 0.36f, 0});
    Shape(scene, head, "face", PrimitiveShape::Sphere, {0, 0.08f, 0.01f}, {0.17f, 0.19f, 0.17f}, kSkin);
    Shape(scene, head, "hair", PrimitiveShape::Sphere, {0, 0.12f, -0.02f}, {0.18f, 0.16f, 0.18f}, kHair);
    Shape(scene, head, "eye L", PrimitiveShape::Sphere, {-0.035f, 0.09f, 0.085f}, {0.025f, 0.025f, 0.015f}, kShoe);
    Shape(scene, head, "eye R", PrimitiveShape::Sphere, {0.035f, 0.09f, 0.085f}, {0.025f, 0.025f, 0.015f}, kShoe);
    GameObject* hands[2] = {};
    // Side -1 builds the left limbs and 1 the right, mirrored in x: the arms hang at -0.15 and
    // 0.15.
    for (int side : {-1, 1}) {
        GameObject* arm = Pivot(scene, side < 0 ? "ArmL" : "ArmR", spine, {side * 0.15f, 0.28f, 0});
        Shape(scene, arm, "sleeve", PrimitiveShape::Capsule, {0, -0.16f, 0}, {0.08f, 0.16f, 0.08f}, kShirt);
        // The comparison serves as the index: left goes to hands[0], right to hands[1], which
        // later holds the tools.
        hands[side > 0] = Shape(scene, arm, "hand", PrimitiveShape::Sphere, {0, -0.34f, 0.01f}, {0.06f, 0.07f, 0.05f}, kSkin);
        GameObject* leg = Pivot(scene, side < 0 ? "LegL" : "LegR", hips, {side * 0.07f, -0.05f, 0});
        Shape(scene, leg, "leg", PrimitiveShape::Capsule, {0, -0.2f, 0}, {0.08f, 0.2f, 0.08f}, kSkin);
        Shape(scene, leg, "sock", PrimitiveShape::Cylinder, {0, -0.4f, 0}, {0.085f, 0.07f, 0.085f}, kSock);
        Shape(scene, leg, "shoe", PrimitiveShape::Cube, {0, -0.52f, 0.03f}, {0.08f, 0.05f, 0.15f}, kShoe);
    }
    // Only hips, spine and head become bodies; arms hang from the spine and legs from the hips, so
    // they follow those when the child falls.
    Bone(hips, {0.3f, 0.3f, 0.25f}, {0, 0, 0});
    Bone(spine, {0.27f, 0.3f, 0.2f}, {0, 0.15f, 0});
    Bone(head, {0.2f, 0.22f, 0.2f}, {0, 0.08f, 0});

    auto* clips = model->AddComponent<Animation>();
    // The first clip depends on the child's task and is chosen in ChildBehaviour::Start.
    clips->playAutomatically = false;
    clips->AddClips("child");
    // Placed on the same object as the clips, where its Start looks first.
    model->AddComponent<ChildAnimation>();
    // Everything after this is stored in the child or set for it.
    if (!child) return;
    child->anim = clips;

    // The basket in front of its belly, with a dirty pile and a cloth of every clean kind.
    GameObject* basket = Pivot(scene, "Basket", spine, {0, 0.02f, 0.22f});
    Shape(scene, basket, "wicker", PrimitiveShape::Cylinder, {0, 0, 0}, {0.34f, 0.09f, 0.26f}, kWicker);
    auto* cesta = basket->AddComponent<CestaChildBehaviour>();
    cesta->dirtyCloth = Shape(scene, basket, "dirty pile", PrimitiveShape::Sphere, {0, 0.08f, 0}, {0.28f, 0.12f, 0.2f}, kDirty);
    for (int t = 1; t <= 6; ++t) {
        GameObject* cloth = Shape(scene, basket, "cloth " + std::to_string(t), PrimitiveShape::Cube, {0, 0.08f, 0},
                                  {0.26f, 0.05f, 0.18f}, kCloths[t - 1]);
        // The loop number is both the cloth's kind and its colour's place plus one: t = 3 takes
        // kCloths[2], yellow, and becomes clothType 3. The colour table must keep the order of
        // that enum.
        cesta->cleanCloths.push_back({cloth, static_cast<clothType>(t)});
    }
    // Starts hidden; OnPathComplete asks for it when the child sets off loaded.
    basket->SetActive(false);
    child->cesta = cesta;
    child->esponjaUsar = Shape(scene, hands[1], "sponge", PrimitiveShape::Cube, {0, -0.04f, 0.03f}, {0.07f, 0.04f, 0.05f},
                               Color(0.92f, 0.85f, 0.3f));
    child->esponjaUsar->SetActive(false);
    child->planchaUsar = Shape(scene, hands[1], "iron", PrimitiveShape::Cube, {0, -0.05f, 0.05f}, {0.07f, 0.05f, 0.13f},
                               Color(0.7f, 0.72f, 0.75f));
    child->planchaUsar->SetActive(false);
    GameObject* flames = Pivot(scene, "Fire", root, {0, 0, 0});
    flames->AddComponent<ParticleSystem>();
    // Must start inactive, as OnBurnt takes an active fire to mean that the child is already
    // burning.
    flames->SetActive(false);
    child->fireBody = flames;

    const int wall = 1 << LevelLayers::kWall, items = 1 << LevelLayers::kDefault;
    root->layer = LevelLayers::kChild;
    // Children's capsules pass through each other, so they can't jam in a doorway. Keeping apart
    // is left to the rays of CheckWayInPath, whose mask below therefore includes the child layer.
    Physics::IgnoreLayerCollision(LevelLayers::kChild, LevelLayers::kChild);
    child->layersToCheckWay = wall | items | (1 << LevelLayers::kChild);
    // Children are left out here, so one standing in front of a door doesn't hide it from the ray.
    child->layersToCheckDoors = wall | items;
    // Floors and ceilings count as well, so they block the view of a nun on another storey.
    child->layersToCheckifSeeNun = wall | items | (1 << LevelLayers::kFloor) | (1 << LevelLayers::kCeiling);
    // Comes last because it gathers the bodies made by Bone from the finished hierarchy.
    child->GetRagDollElements();
}
