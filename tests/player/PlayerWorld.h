#pragma once
#include <cmath>
#include <string>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/DreamModeManager.h"
#include "foundation/VariablesGlobales.h"
#include "level/GameComponents.h"
#include "level/LevelLayers.h"
#include "level/LevelPlacements.h"
#include "platform/localization/Localization.h"
#include "platform/audio/SoundManager.h"
#include "platform/input/InputDriver.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ChildRig.h"
#include "player/PlayerController.h"
#include "player/PlayerMovement.h"
#include "player/PlayersManager.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"
#include "player/TouchableElement.h"
#include "screens/DesktopControls.h"
#include "screens/GameInterfaceScreen.h"
#include "screens/GameUIController.h"
#include "support/LevelFixture.h"

// The child in a world: a floor (or a level file with the game's objects placed on it), the in-game
// interface's widgets and the game's sounds; control handed to the player as at a day's start.
class PlayerWorld : public LevelFixture {
protected:
    PlayerWorld() {
        UseConventions(LevelLayers::Conventions());
        UseRegistry(GameComponents::Registry());
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        VariablesGlobales::distanceToInteract = 1.6f;
    }

    // The child on a plain floor at the origin, facing +z.
    void OnFloor() {
        Box("floor", {0, -0.1f, 0}, {40, 0.2f, 40}, LevelLayers::kFloor)->gameObject()->tag = "Floor";
        Start({0, 0, 0}, 0);
    }

    // The child at the level's "player start".
    void OnLevel(const std::string& name) {
        LevelRoot* root = LoadLevel(name);
        ASSERT_NE(root, nullptr);
        LevelPlacements::Place(scene(), *root);
        Transform* start = root->Marker("player start");
        ASSERT_NE(start, nullptr);
        Start(start->position(), start->eulerAngles().y);
    }

    void Start(const Vector3& feet, float yaw) {
        // The drawn interface shows the game's own texts, as the program loads them at start.
        ASSERT_TRUE(Localization::LoadFolder(Localization::DefaultFolder()));
        ui = GameInterfaceScreen::Build(scene());
        ui->gameObject()->AddComponent<DesktopControls>()->relativeMouse = false;
        rig = ChildRig::Build(scene(), feet, yaw);
        child = rig.child;
        look = rig.camera->GetComponent<SimpleSmoothMouseLook>();
        movement = child->movement.get();
        movement->pc = true;
        Step();
        // The tests hand the child over themselves, with no day text or new-day cut-scene; the hand-over
        // starts the level's nuns as the cut-scene does (a dream has none to start).
        ui->CancelInvoke("ShowDayText");
        GameUIController::SetShown(ui->newDayPanel, false);
        rig.players->StartChild();
        child->OnFinishStartCinematic();
        if (!DreamModeManager::IsOn()) NunsManager::ResetNuns();
        StepPhysics(5);
    }

    // Puts an item placed in the loaded level into the child's hands, as taking it does.
    void TakeFromLevel(const std::string& item) {
        GameObject* go = level().Placed(item);
        ASSERT_NE(go, nullptr) << item;
        go->SetActive(true);
        go->GetComponent<TakeableObject>()->Touched(true, false, nullptr);
        ASSERT_TRUE(child->Holds()) << item;
    }

    // Turns the view at once to the yaw and pitch (degrees; pitch down positive).
    void Face(float yaw, float pitch = 0) {
        look->desiredX = yaw;
        look->desiredY = pitch;
        child->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        look->transform().SetRotation(Quaternion::Euler(pitch, yaw, 0));
    }

    // A static element of `size` centred `distance` ahead of the eyes.
    template <class T>
    T* ElementAhead(const std::string& tag, float distance = 1.0f, const std::string& name = "element") {
        Vector3 at = look->transform().position() + look->transform().forward() * distance;
        BoxCollider* box = Box(name, at, {0.3f, 0.3f, 0.3f});
        box->gameObject()->tag = tag;
        return box->gameObject()->AddComponent<T>();
    }

    // A carried item of class T lying at `at` with a box and a body, started.
    template <class T>
    T* Item(const std::string& name, const Vector3& at, const Vector3& scale = Vector3(0.2f, 0.3f, 0.2f)) {
        GameObject* g = Make(name);
        g->tag = "Takeable";
        g->transform().SetPosition(at);
        g->transform().localScale = scale;
        g->AddComponent<BoxCollider>();
        g->AddComponent<Rigidbody>()->mass = 0.5f;
        T* item = g->AddComponent<T>();
        Step();
        return item;
    }

    // The component T of an object the level's scene data placed; a failure when either is missing.
    template <class T>
    T* PlacedComponent(const std::string& name) {
        GameObject* go = level().Placed(name);
        if (!go) {
            ADD_FAILURE() << "no object " << name;
            return nullptr;
        }
        T* c = go->GetComponent<T>();
        if (!c) ADD_FAILURE() << name << " lacks its component";
        return c;
    }

    // Switches every nun of the level off, for a test about something else that she must not walk into.
    static void SendTheNunsOff() {
        for (ZombieBehaviour* nun : GameObject::FindObjectsOfType<ZombieBehaviour>()) nun->gameObject()->SetActive(false);
    }
    // Puts the child with its feet at `feet`, facing `yaw` and pitched by `pitch`.
    void PutAt(const Vector3& feet, float yaw, float pitch = 0) {
        child->controller->Teleport(feet + Vector3::up() * (child->controller->height / 2));
        Face(yaw, pitch);
        StepPhysics(3);
    }
    // Stands the child at `feet`, looking at `target`, and presses the action key once the element in view
    // is `element` (the action waits half a second after the last press).
    void ActOn(TouchableElement* element, const Vector3& feet, const Vector3& target) {
        ASSERT_NE(element, nullptr);
        PutAt(feet, 0);
        const Vector3 d = target - look->transform().position();
        Face(std::atan2(d.x, d.z) * 57.29578f, -std::atan2(d.y, std::hypot(d.x, d.z)) * 57.29578f);
        StepPhysics(30);
        ASSERT_EQ(child->current.get(), element) << element->gameObject()->name << " is not the element in view, "
                                                << (child->current ? child->current->gameObject()->name : "nothing") << " is";
        Tap(KeyCode::E);
    }
    // Presses and lets go of a key over two frames.
    void Tap(KeyCode key) {
        Keys().PressKey(key);
        StepPhysics(1);
        Keys().ReleaseKey(key);
        StepPhysics(1);
    }

    InputDriver Keys() { return InputDriver(runtime().input()); }
    // Holds the key for `steps` physics steps.
    void Hold(KeyCode key, int steps) {
        Keys().PressKey(key);
        StepPhysics(steps);
        Keys().ReleaseKey(key);
        StepPhysics(1);
    }
    // Presses W and keeps it down while the child climbs, until its feet pass `height` or `steps` physics
    // steps have run. True when it was on a ladder at some step; W is still held.
    bool ClimbUntil(float height, int steps) {
        Keys().PressKey(KeyCode::W);
        bool climbed = false;
        for (int i = 0; i < steps && Feet().y < height; ++i) {
            StepPhysics(1);
            climbed |= movement->onLadder;
        }
        return climbed;
    }
    bool Shown(Ref<GameObject> GameUIController::*widget) const { return GameUIController::Shown(ui->*widget); }
    bool Playing(const std::string& group) { return runtime().sound().IsSoundGroupPlaying(group); }
    Vector3 Feet() const { return child->transform().position() - Vector3::up() * (child->controller->height / 2); }

    ChildRig rig;
    GameUIController* ui = nullptr;
    PlayerController* child = nullptr;
    SimpleSmoothMouseLook* look = nullptr;
    PlayerMovement* movement = nullptr;
};
