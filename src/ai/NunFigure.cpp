/*
 * Builds a nun at run time from empty pivots and primitive shapes, then wires up her colliders,
 * clips, sounds, head looks and behaviour. Start reads its own place and heading, calls Build, and
 * copies the level's references into the ZombieBehaviour it gets back. Build has Body make the
 * pivot tree early, because hit boxes, gum blobs and the neck segment attach to those pivots.
 * Clips move the pivots and shapes only hang from them, so pivot names and nesting must stay in
 * step with both the clips and BodyParts.
 */
#include "ai/NunFigure.h"

#include <memory>
#include <utility>

#include "ai/HeadLookBalloon.h"
#include "ai/HeadLookVexmoor.h"
#include "ai/NunAnimation.h"
#include "ai/NunBodyPartBehaviour.h"
#include "ai/ZombieAnimationController.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "level/LevelLayers.h"
#include "level/TrapDoorBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/Color.h"
#include "platform/core/Scene.h"
#include "platform/render/TextLabel.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

constexpr float kHalfHeight = 0.8f;  // her centre above her feet while she stands, m

// The hunting nun's colours: a habit near black.
const NunFigure::Palette kHunter{Color(0.045f, 0.042f, 0.05f), Color(0.80f, 0.78f, 0.72f), Color(0.74f, 0.69f, 0.64f),
                                 Color(0.06f, 0.03f, 0.035f), Color(0.02f, 0.02f, 0.02f)};

}  // namespace

// The scale is left alone, so pivots can nest without stretching one another; `local` is measured
// from the parent's origin.
GameObject* NunFigure::Pivot(Scene& scene, const char* name, GameObject* parent, const Vector3& local) {
    GameObject* g = scene.CreateGameObject(name);
    g->transform().SetParent(&parent->transform(), false);
    g->transform().localPosition = local;
    return g;
}

// Size and tilt go on a child of the pivot. On the pivot itself they would distort whatever else
// hangs there and mix with the clip's motion.
void NunFigure::Shape(Scene& scene, GameObject* pivot, const char* name, PrimitiveShape shape, const Vector3& local,
           const Vector3& size, const Color& color, const Vector3& tilt) {
    GameObject* g = Pivot(scene, name, pivot, local);
    g->transform().localScale = size;
    g->transform().SetLocalEulerAngles(tilt);
    auto* renderer = g->AddComponent<MeshRenderer>();
    renderer->shape = shape;
    // A material of its own for each shape, so that recolouring one, as happens to a gum blob,
    // leaves the others unchanged.
    auto material = std::make_shared<Material>(std::string("nun ") + name);
    material->color = color;
    renderer->SetMaterial(std::move(material));
}

// Offsets add up along the tree: hips 0.95 above the model's origin, spine 0.1 above them, head
// 0.55 above the spine, which puts the head pivot at 1.6. The returned pair is spine first, head
// second; Build unpacks it in that order, and swapping them would turn the neck segment upside
// down.
std::pair<GameObject*, GameObject*> NunFigure::Body(Scene& scene, GameObject* model, const Palette& p) {
    const Color &kHabit = p.habit, &kWimple = p.wimple, &kSkin = p.skin, &kSocket = p.socket, &kShoe = p.shoe;
    GameObject* hips = Pivot(scene, "Hips", model, {0, 0.95f, 0});
    Shape(scene, hips, "skirt", PrimitiveShape::Cylinder, {0, -0.44f, -0.01f}, {0.5f, 0.45f, 0.42f}, kHabit);
    Shape(scene, hips, "hem", PrimitiveShape::Cylinder, {0, -0.84f, -0.01f}, {0.56f, 0.05f, 0.47f}, kHabit);
    Shape(scene, hips, "cord", PrimitiveShape::Cylinder, {0, 0.0f, -0.01f}, {0.52f, 0.015f, 0.44f}, Color(0.12f, 0.09f, 0.06f));

    // Slightly stooped: the torso and the collar lean forward on the spine.
    GameObject* spine = Pivot(scene, "Spine", hips, {0, 0.1f, 0});
    Shape(scene, spine, "torso", PrimitiveShape::Capsule, {0, 0.24f, 0.02f}, {0.42f, 0.3f, 0.3f}, kHabit, {8, 0, 0});
    Shape(scene, spine, "collar", PrimitiveShape::Sphere, {0, 0.45f, 0.05f}, {0.34f, 0.14f, 0.27f}, kWimple, {8, 0, 0});
    Shape(scene, spine, "crucifix", PrimitiveShape::Cube, {0, 0.3f, 0.17f}, {0.03f, 0.09f, 0.01f}, Color(0.45f, 0.4f, 0.3f));

    GameObject* head = Pivot(scene, "Head", spine, {0, 0.55f, 0});
    Shape(scene, head, "face", PrimitiveShape::Sphere, {0, 0.06f, 0.02f}, {0.19f, 0.24f, 0.2f}, kSkin);
    Shape(scene, head, "wimple", PrimitiveShape::Sphere, {0, 0.04f, -0.02f}, {0.26f, 0.33f, 0.22f}, kWimple);
    Shape(scene, head, "veil", PrimitiveShape::Cube, {0, 0.06f, -0.09f}, {0.31f, 0.28f, 0.26f}, kHabit);
    Shape(scene, head, "veil crown", PrimitiveShape::Sphere, {0, 0.19f, -0.08f}, {0.32f, 0.2f, 0.29f}, kHabit);
    Shape(scene, head, "veil drape", PrimitiveShape::Cube, {0, -0.12f, -0.17f}, {0.36f, 0.5f, 0.08f}, kHabit, {-6, 0, 0});
    Shape(scene, head, "eye L", PrimitiveShape::Sphere, {-0.045f, 0.085f, 0.108f}, {0.055f, 0.04f, 0.03f}, kSocket);
    Shape(scene, head, "eye R", PrimitiveShape::Sphere, {0.045f, 0.085f, 0.108f}, {0.055f, 0.04f, 0.03f}, kSocket);
    Shape(scene, head, "mouth", PrimitiveShape::Cube, {0, -0.02f, 0.112f}, {0.05f, 0.012f, 0.02f}, kSocket);

    // Side -1 is left and 1 is right, giving shoulders at x -0.22 and 0.22. Arms hang from the
    // spine and follow its lean; legs hang from the hips and do not.
    for (int side : {-1, 1}) {
        GameObject* arm = Pivot(scene, side < 0 ? "ArmL" : "ArmR", spine, {side * 0.22f, 0.45f, 0});
        Shape(scene, arm, "sleeve", PrimitiveShape::Capsule, {0, -0.29f, 0}, {0.13f, 0.3f, 0.13f}, kHabit);
        Shape(scene, arm, "cuff", PrimitiveShape::Cylinder, {0, -0.55f, 0}, {0.16f, 0.05f, 0.16f}, kHabit);
        Shape(scene, arm, "hand", PrimitiveShape::Sphere, {0, -0.64f, 0.01f}, {0.075f, 0.11f, 0.065f}, kSkin);
        GameObject* leg = Pivot(scene, side < 0 ? "LegL" : "LegR", hips, {side * 0.1f, -0.05f, 0});
        Shape(scene, leg, "leg", PrimitiveShape::Capsule, {0, -0.42f, 0}, {0.14f, 0.42f, 0.14f}, kHabit);
        Shape(scene, leg, "shoe", PrimitiveShape::Cube, {0, -0.86f, 0.04f}, {0.1f, 0.07f, 0.2f}, kShoe);
    }
    return {spine, head};
}

namespace {

// The colliders a gum ball (or a thrown item) meets on her: solid, out of the rays' way, and passed by her
// own capsule. Each tells which part of her it is.
void BodyParts(Scene& scene, GameObject* model, ZombieBehaviour* nun, CharacterController* capsule) {
    // Centres and sizes are in the pivot's own space. The hips box covers 0 to 0.66 below the
    // hips. The leg boxes cover 0.62 to 0.90 below pivots that sit 0.05 lower, so they start at
    // 0.67: a hit near the floor counts as LEG, one above it as BODY.
    struct Part {
        const char* pivot;
        BodyPart part;
        Vector3 center, size;
    } parts[] = {
        {"Hips/Spine/Head", BodyPart::HEAD, {0, 0.05f, 0}, {0.3f, 0.36f, 0.3f}},
        {"Hips/Spine", BodyPart::BODY, {0, 0.24f, 0.02f}, {0.44f, 0.5f, 0.32f}},
        {"Hips", BodyPart::BODY, {0, -0.33f, -0.01f}, {0.5f, 0.66f, 0.42f}},
        {"Hips/Spine/ArmL", BodyPart::ARM, {0, -0.32f, 0}, {0.14f, 0.64f, 0.14f}},
        {"Hips/Spine/ArmR", BodyPart::ARM, {0, -0.32f, 0}, {0.14f, 0.64f, 0.14f}},
        {"Hips/LegL", BodyPart::LEG, {0, -0.76f, -0.01f}, {0.2f, 0.28f, 0.42f}},
        {"Hips/LegR", BodyPart::LEG, {0, -0.76f, -0.01f}, {0.2f, 0.28f, 0.42f}},
    };
    for (const Part& p : parts) {
        Transform* pivot = model->transform().Find(p.pivot);
        // A path without a pivot is skipped silently, so renaming a pivot in Body costs that part
        // its collider with no error.
        if (!pivot) continue;
        GameObject* g = NunFigure::Pivot(scene, "gum target", pivot->gameObject(), Vector3::zero());
        g->tag = "Nun";
        g->layer = LevelLayers::kIgnoreRaycast;
        auto* box = g->AddComponent<BoxCollider>();
        box->center = p.center;
        box->size = p.size;
        // The boxes are solid and move with her, so without this her own capsule would collide
        // with them as she walks.
        Physics::IgnoreCollision(box, capsule, true);
        auto* marker = g->AddComponent<NunBodyPartBehaviour>();
        marker->nun = nun;
        marker->bodyPart = p.part;
    }
}

// A gum blob, hidden until a ball glues that part of her; the ball paints it its own colour.
GameObject* Gum(Scene& scene, GameObject* parent, const char* name, PrimitiveShape shape, const Vector3& local,
                const Vector3& size) {
    // The holder is what gets switched on and off; the blob's scale stays on the child beneath it.
    GameObject* holder = NunFigure::Pivot(scene, name, parent, local);
    NunFigure::Shape(scene, holder, "blob", shape, Vector3::zero(), size, Color(0.95f, 0.45f, 0.68f));
    holder->SetActive(false);
    return holder;
}

}  // namespace

// The order matters: the capsule and the ZombieBehaviour must exist before BodyParts, which needs
// both, and the pivots before anything hangs from them. References to one level's doors, keypad
// and note are not set here; Start fills them in, so another caller has to do the same.
ZombieBehaviour* NunFigure::Build(Scene& scene, const Vector3& feet, float yaw) {
    GameObject* root = scene.CreateGameObject("Nun");
    root->tag = "Nun";
    root->layer = LevelLayers::kIgnoreRaycast;  // her own rays start inside her
    root->transform().SetPosition(feet + Vector3::up() * kHalfHeight);
    root->transform().SetEulerAngles(Vector3(0, yaw, 0));
    auto* capsule = root->AddComponent<CharacterController>();
    capsule->radius = kRadius;
    capsule->height = 2 * kHalfHeight;
    capsule->stepOffset = 0.45f;

    GameObject* model = Pivot(scene, "Model", root, {0, ZombieBehaviour::kModelStanding, 0});
    const auto [spine, head] = Body(scene, model, kHunter);
    // Her head look of the balloon ending, off until she switches it on.
    auto* look = model->AddComponent<HeadLookBalloon>();
    look->rootNode = root;
    BendingSegment neck;
    neck.firstTransform = spine;
    neck.lastTransform = head;
    look->segments.push_back(neck);
    look->SetEnabled(false);
    auto* clips = model->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClips("nun");
    auto* sounds = model->AddComponent<NunAnimation>();
    sounds->stepSound = "player_step";
    sounds->climbSound = "ladder_step";
    sounds->smashSound = "hit_machine";
    sounds->crawlStep = "player_crawl";
    sounds->crawlStepGround = "crawl_floor";
    auto* pace = model->AddComponent<ZombieAnimationController>();
    // The relay hooks its own events (steps, blows) to the clip player when it starts.
    clips->RegisterAnimationEvent(pace, "DoStop", [pace] { pace->DoStop(); });
    clips->RegisterAnimationEvent(pace, "DoContinue", [pace] { pace->DoContinue(); });

    // Heights count from the root, itself 0.8 above the feet: eyes at 1.6 m, yaw point at 1.5 m.
    // Neither hangs from the model, so clips that move her body leave them steady.
    GameObject* eyes = Pivot(scene, "Eyes", root, {0, 0.8f, 0.1f});
    GameObject* yawPoint = Pivot(scene, "Yaw", root, {0, 0.7f, 0});

    auto* nun = root->AddComponent<ZombieBehaviour>();
    sounds->nun = nun;
    nun->nunModel = model;
    nun->anim = clips;
    nun->eyesTrans = eyes;
    nun->yaw = yawPoint;
    const int wall = 1 << LevelLayers::kWall, floor = 1 << LevelLayers::kFloor;
    const int ceiling = 1 << LevelLayers::kCeiling, items = 1 << LevelLayers::kDefault;
    // Each layer number becomes one bit of the mask. Of these masks only this one holds the
    // player's layer; the solid layers are in it so that they can block her view of him.
    nun->layersToCheckifSeePlayer = wall | floor | ceiling | items | (1 << LevelLayers::kPlayer);
    nun->layersToCheckCrawlEntrance = items | wall;
    nun->layersToCheckCrawling = ceiling;
    nun->layersToCheckDoors = items | wall;
    nun->maxSpeed = ZombieBehaviour::SpeedOf(ZombieBehaviour::ZombieAnimation::WALK);
    nun->rotationSpeed = 360.0f;
    // Her head follows the player's camera while she sees him.
    auto* follow = root->AddComponent<HeadLookVexmoor>();
    follow->rootNode = root;
    // The same spine-to-head segment as the balloon look, which starts disabled so that the two do
    // not bend it together.
    follow->segments.push_back(neck);
    follow->nun = nun;
    BodyParts(scene, model, nun, capsule);
    nun->gumHead = Gum(scene, head, "gumHead", PrimitiveShape::Sphere, {0, 0.07f, 0.09f}, {0.2f, 0.17f, 0.1f});
    nun->gumBody = Gum(scene, spine, "gumBody", PrimitiveShape::Sphere, {0, 0.26f, 0.16f}, {0.3f, 0.26f, 0.08f});
    // Hung from the root at minus half her height, so it lies at floor level and stays there while
    // clips move her legs.
    nun->gumFeet = Gum(scene, root, "gumFeet", PrimitiveShape::Cylinder, {0, -kHalfHeight, 0.05f}, {0.7f, 0.1f, 0.6f});
    // Automatic playing was turned off above, so the first clip has to be started explicitly.
    clips->Play("idle1");
    return nun;
}

// This object's position is taken as her feet: at y 2 her root ends up at 2.8. Only the yaw of its
// rotation is kept, so a tilted marker still gives an upright nun. She is a separate root object,
// not a child of this one.
void NunFigure::Start() {
    const Transform& here = transform();
    ZombieBehaviour* built = Build(*gameObject()->scene(), here.position(), here.eulerAngles().y);
    built->startPrayPosition = startPrayPosition;
    built->laundrydoor = laundrydoor;
    built->initialTrapDoor = initialTrapDoor;
    built->prayPosition = prayPosition;
    built->codeBehaviour = codeBehaviour;
    built->devilNote = devilNote;
    built->devilNoteTxt = devilNoteTxt;
    nun = built;
    // She waits, frozen, until the day's hand-over resets her, on the first day as on every other.
}
