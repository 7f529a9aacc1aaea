/*
 * Turns a level's markers and one trigger volume into playable objects: items to take, a box to
 * push, a climbing point and a ladder. Place handles them one after another, and what the level
 * has no marker for is skipped without a message, so a level may carry only some of them. Shape
 * makes the visible object; colliders, bodies and behaviours are added to it afterwards.
 */
#include "level/LevelPlacements.h"

#include "level/LevelLayers.h"
#include "level/LevelLook.h"
#include "level/PushBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "player/JumpAction.h"
#include "player/LadderBehaviour.h"
#include "player/TakeableObject.h"
#include "player/TorchTakeable.h"

namespace {
// One row per item that can be placed. The size serves both as the object's scale and to work out
// how high above its marker it is put.
struct ItemKind {
    const char* marker;
    const char* name;
    PrimitiveShape shape;
    Vector3 size;
    bool body;
    bool torch;
    const char* fallSound;
    int id;
    Color colour;
};

// Muted like the rooms, but for the key: what opens a door shows from across the room.
const ItemKind kItems[] = {
    {"item book", "Book", PrimitiveShape::Cube, {0.2f, 0.05f, 0.28f}, true, false, "fall_wood", 11, Color(0.36f, 0.13f, 0.1f)},
    {"item key", "Key", PrimitiveShape::Cube, {0.04f, 0.01f, 0.1f}, false, false, "", 12, Color(0.9f, 0.68f, 0.18f)},
    {"item torch", "Torch", PrimitiveShape::Cylinder, {0.05f, 0.4f, 0.05f}, true, true, "fall_wood", 13, Color(0.3f, 0.3f, 0.32f)},
};

GameObject* Shape(Scene& scene, const char* name, PrimitiveShape shape, const Vector3& at, const Vector3& size,
                  std::shared_ptr<Material> material) {
    GameObject* g = scene.CreateGameObject(name);
    g->transform().SetPosition(at);
    g->transform().localScale = size;
    auto* renderer = g->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    renderer->SetMaterial(std::move(material));
    return g;
}

std::shared_ptr<Material> Plain(const char* name, const Color& colour) {
    auto m = std::make_shared<Material>(name);
    m->color = colour;
    return m;
}
}  // namespace

std::vector<std::string> LevelPlacements::Place(Scene& scene, LevelRoot& level) {
    std::vector<std::string> placed;
    for (const ItemKind& k : kItems) {
        Transform* m = level.Marker(k.marker);
        if (!m) continue;
        // The marker gives the spot the item lies on, while the object is placed by its middle:
        // the book, 0.05 high, is raised by 0.025 plus a gap of 0.01, so 0.035.
        GameObject* g = Shape(scene, k.name, k.shape, m->position() + Vector3::up() * (k.size.y / 2 + 0.01f), k.size,
                              Plain(k.name, k.colour));
        g->tag = "Takeable";
        g->layer = LevelLayers::kDefault;
        g->AddComponent<BoxCollider>();
        // The key's row has no body, so it gets a collider alone.
        if (k.body) g->AddComponent<Rigidbody>()->mass = 0.5f;
        TakeableObject* item = k.torch ? g->AddComponent<TorchTakeable>() : g->AddComponent<TakeableObject>();
        item->id = k.id;
        item->labelName = k.name;
        item->actionName = "take";
        item->fallSound = k.fallSound;
        placed.push_back(k.name);
    }
    if (Transform* m = level.Marker("pushable box")) {
        // Half of the box's height of 0.8, so that its underside is level with the marker.
        GameObject* box = Shape(scene, "PushableBox", PrimitiveShape::Cube, m->position() + Vector3::up() * 0.4f,
                                {0.8f, 0.8f, 0.8f}, LevelLook::SurfaceMaterial("wood"));
        box->tag = "Pushable";
        box->AddComponent<BoxCollider>();
        box->AddComponent<Rigidbody>()->mass = 5.0f;
        auto* push = box->AddComponent<PushBehaviour>();
        push->pushSound = "dragbigwood";
        push->fallSound = "fall_wood";
        placed.push_back(box->name);
    }
    Transform* bottom = level.Marker("climb bottom");
    Transform* top = level.Marker("climb top");
    // The jump needs both of its ends; with one marker alone no climbing point is made.
    if (bottom && top) {
        // Halfway between the ends, then 0.6 up: with the bottom at height 0 and the top at 1, the
        // point hangs at 1.1.
        Vector3 mid = (bottom->position() + top->position()) * 0.5f + Vector3::up() * 0.6f;
        GameObject* point = Shape(scene, "ClimbPoint", PrimitiveShape::Sphere, mid, {0.2f, 0.2f, 0.2f},
                                  Plain("ClimbPoint", Color(0.45f, 0.42f, 0.36f)));
        point->tag = "Climb";
        point->AddComponent<SphereCollider>();
        auto* jump = point->AddComponent<JumpAction>();
        jump->actionName = "climb";
        jump->p1 = bottom->gameObject();
        jump->p2 = top->gameObject();
        jump->jumpHeight = 0.6f;
        jump->jumpDuration = 0.8f;
        placed.push_back(point->name);
    }
    // The volume is already an object of the level, so it gets the behaviour added and nothing new
    // is created.
    if (BoxCollider* volume = level.Trigger("ladder volume")) {
        volume->gameObject()->AddComponent<LadderBehaviour>()->nodelink = level.Part("ladder");
        placed.push_back("ladder volume");
    }
    return placed;
}
