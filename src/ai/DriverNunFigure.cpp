/*
 * Builds the driver nun's body out of primitive shapes and hands its parts to her controller.
 * Dress sets up the collision capsule first, then hangs the model below it, adds apron, scarf,
 * basket and flames, and finally attaches the ragdoll bone, the clips and the ray masks. The
 * basket, its three loads and the flames start hidden, and the controller receives a reference to
 * each.
 */
#include "ai/DriverNunFigure.h"

#include "ai/DriverNunAnimationEvents.h"
#include "ai/NunDriverController.h"
#include "ai/NunFigure.h"
#include "level/LevelLayers.h"
#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace {

const NunFigure::Palette kDriver{Color(0.26f, 0.32f, 0.42f), Color(0.86f, 0.86f, 0.82f), Color(0.78f, 0.66f, 0.58f),
                                 Color(0.12f, 0.06f, 0.05f), Color(0.18f, 0.12f, 0.08f)};
const Color kApron(0.88f, 0.88f, 0.84f);
const Color kScarf(0.2f, 0.36f, 0.62f);
const Color kWicker(0.62f, 0.46f, 0.24f);

// One load of her basket, hidden until she carries it.
GameObject* Load(Scene& scene, GameObject* basket, const char* name, const Color& color) {
    // 0.12 is the top of the wicker, a cube 0.24 m high centred on the basket, so the middle of
    // the heap lies level with the rim and its upper half shows.
    GameObject* load = NunFigure::Pivot(scene, name, basket, {0, 0.12f, 0});
    NunFigure::Shape(scene, load, "heap", PrimitiveShape::Sphere, {0, 0, 0}, {0.44f, 0.16f, 0.3f}, color);
    load->SetActive(false);
    return load;
}

}  // namespace

// Works once per figure: dressed_ is set before anything is built, so a second call adds no second
// model or bone.
void DriverNunFigure::Dress(NunDriverController& nun) {
    if (dressed_) return;
    dressed_ = true;
    Scene& scene = *gameObject()->scene();
    GameObject* root = gameObject();
    root->tag = "Nun";
    root->layer = LevelLayers::kIgnoreRaycast;  // her own rays start inside her
    auto* capsule = root->GetComponent<CharacterController>();
    // A capsule already on the object is reused and only given her sizes.
    if (!capsule) capsule = root->AddComponent<CharacterController>();
    capsule->radius = kRadius;
    capsule->height = 2 * kHalfHeight;
    capsule->stepOffset = 0.45f;

    // The root lies at the middle of the capsule, so the model is lowered by half its height and
    // its parts are measured up from her feet.
    GameObject* model = NunFigure::Pivot(scene, "Model", root, {0, -kHalfHeight, 0});
    const auto [spine, head] = NunFigure::Body(scene, model, kDriver);
    // What sets her apart: a white apron over the habit and a blue scarf over the veil.
    NunFigure::Shape(scene, spine, "apron bib", PrimitiveShape::Cube, {0, 0.2f, 0.16f}, {0.3f, 0.3f, 0.02f}, kApron, {8, 0, 0});
    // Found by name in the body just built. Without a "Hips" part she gets neither the apron skirt
    // nor the ragdoll bone further down.
    if (Transform* hips = model->transform().Find("Hips"))
        NunFigure::Shape(scene, hips->gameObject(), "apron skirt", PrimitiveShape::Cube, {0, -0.38f, 0.22f},
                         {0.44f, 0.62f, 0.02f}, kApron);
    NunFigure::Shape(scene, head, "scarf", PrimitiveShape::Sphere, {0, 0.2f, -0.07f}, {0.34f, 0.2f, 0.31f}, kScarf);
    NunFigure::Shape(scene, head, "scarf tail", PrimitiveShape::Cube, {0, -0.06f, -0.19f}, {0.3f, 0.34f, 0.04f}, kScarf, {-8, 0, 0});

    // The basket in front of her, held at her waist.
    GameObject* basket = NunFigure::Pivot(scene, "Basket", spine, {0, -0.02f, 0.36f});
    NunFigure::Shape(scene, basket, "wicker", PrimitiveShape::Cube, {0, 0, 0}, {0.56f, 0.24f, 0.4f}, kWicker);
    NunFigure::Shape(scene, basket, "rim", PrimitiveShape::Cube, {0, 0.12f, 0}, {0.6f, 0.03f, 0.44f}, Color(0.5f, 0.36f, 0.18f));
    nun.dirtyClothWearing = Load(scene, basket, "dirty laundry", Color(0.42f, 0.38f, 0.3f));
    nun.cleanClothWearing = Load(scene, basket, "clean laundry", Color(0.92f, 0.92f, 0.95f));
    nun.nunClothWearing = Load(scene, basket, "nun clothes", Color(0.08f, 0.08f, 0.1f));
    basket->SetActive(false);
    nun.cesta = basket;

    GameObject* fire = NunFigure::Pivot(scene, "Fire", model, {0, 1.0f, 0});
    NunFigure::Shape(scene, fire, "flames", PrimitiveShape::Capsule, {0, 0, 0}, {0.6f, 0.7f, 0.5f}, Color(1.0f, 0.45f, 0.1f));
    fire->SetActive(false);
    nun.fireBody = fire;

    // She falls by her hips: one bone with its box, at rest until she dies.
    if (Transform* hips = model->transform().Find("Hips")) {
        auto* box = hips->gameObject()->AddComponent<BoxCollider>();
        box->size = Vector3(0.45f, 0.9f, 0.35f);
        box->center = Vector3(0, 0.2f, 0);
        auto* bone = hips->gameObject()->AddComponent<Rigidbody>();
        // While kinematic, the bone follows the clips and physics doesn't pull it away.
        bone->isKinematic = true;
        bone->mass = 60.0f;
        // The box sits on an object of its own, so it needs the root's layer as well, or her rays
        // could hit it.
        hips->gameObject()->layer = LevelLayers::kIgnoreRaycast;
        nun.ragdollJoints.push_back(RagDollElement{bone, {}, {}});
    }

    auto* clips = model->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClips("driver_nun");
    // It must sit on the model beside the Animation, because its Start looks for the clips on its
    // own object.
    auto* steps = model->AddComponent<DriverNunAnimationEvents>();
    steps->stepSound = "player_step";
    nun.anim = clips;

    const int wall = 1 << LevelLayers::kWall, floor = 1 << LevelLayers::kFloor;
    const int ceiling = 1 << LevelLayers::kCeiling, items = 1 << LevelLayers::kDefault;
    // Layer numbers become bits that are joined into masks. Sight also takes in floor, ceiling and
    // the player, so a ray can end on the player or on what hides them; the way and door checks
    // look only at items and walls.
    nun.layersToCheckSeePlayer = wall | floor | ceiling | items | (1 << LevelLayers::kPlayer);
    nun.layersToCheckWay = items | wall;
    nun.layersToCheckDoors = items | wall;
    nun.rotationSpeed = 360.0f;
    nun.maxSpeed = 0;
}
