/*
 * Builds the child as a tree of objects and wires the references between its components in one
 * pass. The body carries the capsule, the mover and the controller; below it the holder takes the
 * bob, and the camera under that takes the look, so bob and look turn separate objects. The
 * level's doll and gun are then searched for and may be absent. The ragdoll is built at the end
 * from the finished capsule.
 */
#include "player/ChildRig.h"

#include "level/LevelLayers.h"
#include "level/MiniGameGunBehaviour.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"
#include "player/BabyController.h"
#include "player/CameraMoveAnimation.h"
#include "player/ChildRagDoll.h"
#include "player/PlayerRagDollBehaviour.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"

namespace {
// Parents without keeping the world pose, so `local` counts from the parent.
GameObject* Child(Scene& scene, const char* name, GameObject* parent, const Vector3& local) {
    GameObject* g = scene.CreateGameObject(name);
    g->transform().SetParent(&parent->transform(), false);
    g->transform().localPosition = local;
    return g;
}

// Drawn without a collider, so the hands cannot bump into anything. A y scale of 0.12 makes a
// capsule 0.24 m long.
void Hand(Scene& scene, const char* name, GameObject* parent, const Vector3& local) {
    GameObject* h = Child(scene, name, parent, local);
    h->transform().localScale = Vector3(0.06f, 0.12f, 0.06f);
    h->transform().SetLocalEulerAngles(Vector3(70, 0, 0));
    h->AddComponent<MeshRenderer>()->shape = PrimitiveShape::Capsule;
}
}  // namespace

ChildRig ChildRig::Build(Scene& scene, const Vector3& feet, float yaw) {
    ChildRig rig;
    const int wall = 1 << LevelLayers::kWall, floor = 1 << LevelLayers::kFloor;
    const int ceiling = 1 << LevelLayers::kCeiling, items = 1 << LevelLayers::kDefault;

    GameObject* managers = scene.CreateGameObject("PlayersManager");
    rig.players = managers->AddComponent<PlayersManager>();

    rig.start = scene.CreateGameObject("PlayerStart");
    // The body is later put on this same point, which is the capsule's centre, so half the
    // standing height is added to the feet.
    rig.start->transform().SetPosition(feet + Vector3::up() * (PlayerController::kStandHeight / 2));
    rig.start->transform().SetEulerAngles(Vector3(0, yaw, 0));

    GameObject* body = scene.CreateGameObject("Player");
    body->tag = "Player";
    body->layer = LevelLayers::kPlayer;
    body->transform().SetPosition(rig.start->transform().position());
    body->transform().SetEulerAngles(Vector3(0, yaw, 0));
    auto* capsule = body->AddComponent<CharacterController>();
    capsule->radius = kRadius;
    capsule->height = PlayerController::kStandHeight;
    // Ledges up to 0.45 m are climbed by walking.
    capsule->stepOffset = 0.45f;
    auto* movement = body->AddComponent<PlayerMovement>();
    auto* child = body->AddComponent<PlayerController>();
    GameObject* eyes = Child(scene, "Eyes", body, {0, 0.6f, 0});
    GameObject* feetPoint = Child(scene, "Feet", body, {0, -0.6f, 0});

    GameObject* holder = Child(scene, "CameraHolder", body, {0, 0.6f, 0});
    auto* clips = holder->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClips("camera");
    // The Animation is added before the bob, whose Awake looks for one on the same object.
    auto* bob = holder->AddComponent<CameraMoveAnimation>();
    bob->anim = clips;
    bob->fallBody1 = "fallbody1";
    bob->fallBody2 = "fallbody2";
    bob->fallBody3 = "fallbody3";

    GameObject* camera = Child(scene, "Camera", holder, {0, 0, 0});
    camera->tag = "MainCamera";  // the game's main camera: the nun's head follows it
    camera->AddComponent<Camera>();
    auto* look = camera->AddComponent<SimpleSmoothMouseLook>();
    look->player = body;
    look->camTransform = camera;
    // 10 applies until a sensitivity has been stored.
    look->sensivityValue = PlayerPrefs::GetFloat(SimpleSmoothMouseLook::kSensitivityKey, 10.0f);
    // Under the camera, so a held item moves with the view; the look and the child share this
    // anchor.
    GameObject* hand = Child(scene, "ItemPosition", camera, {0.18f, -0.2f, 0.4f});
    look->itemPosition = hand;
    Hand(scene, "LeftHand", camera, {-0.22f, -0.28f, 0.35f});
    Hand(scene, "RightHand", camera, {0.22f, -0.28f, 0.35f});

    movement->m_Camera = holder;
    movement->eyesPosition = eyes;
    child->movement = movement;
    child->eyesTrans = eyes;
    child->feetPosition = feetPoint;
    child->objectPosition = hand;
    child->cam = holder;
    // The camera, not the holder, since it is the object the look turns.
    child->raycastTransform = camera;
    child->playerStartPosition = rig.start;
    child->touchableLayer = items | wall | floor | ceiling;
    // Unlike the touch mask, this one leaves out floor and ceiling.
    child->handLayer = items | wall;
    child->techo = wall | ceiling;
    child->elevatorLayer = 1 << LevelLayers::kCage;
    child->tpLayers = floor;

    rig.players->child = child;
    // The level's doll body, waiting inactive for a drive; the look follows it from its "min zoom" point
    // when something stands close behind it.
    for (GameObject* g : scene.AllObjects())
        if (auto* doll = g->GetComponent<BabyController>()) {
            // The first doll found is used and the search ends; with none, the manager's field
            // stays as it was.
            rig.players->doll = doll;
            // Found by its exact name; a doll without that point leaves the look's field
            // unchanged.
            if (Transform* zoom = doll->transform().Find("min zoom")) look->minZoomPosition = zoom->gameObject();
            break;
        }
    // The gallery's gun, when the level has one: while it is held the view sits on it and turns it.
    for (GameObject* g : scene.AllObjects())
        if (auto* gun = g->GetComponent<MiniGameGunBehaviour>()) {
            look->minigameGunController = gun;
            break;
        }
    rig.child = child;
    rig.camera = camera;
    bob->pController = child;
    bob->movement = movement;
    // The capsule is passed so that the ragdoll's parts ignore it.
    bob->playerRagDoll = ChildRagDoll::Build(scene, capsule);
    return rig;
}
