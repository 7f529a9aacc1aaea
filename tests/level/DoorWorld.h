#pragma once
#include <string>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/VariablesGlobales.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Transform.h"
#include "platform/navigation/NavMeshCut.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "screens/MessagesManager.h"
#include "support/PhysicsWorldFixture.h"

// Doors on a floor, with the child's body (no rig) for keys and heights, the message line and the game's
// sounds; nuns are added where a test needs one.
class DoorWorld : public PhysicsWorldFixture {
protected:
    using S = OpenCloseBehaviour::openState;
    using K = OpenCloseBehaviour::objectType;
    using N = ZombieBehaviour::NunState;

    DoorWorld() {
        runtime().sound().LoadLibrary(SoundLibrary::DefaultPath());
        Floor();
        messages = Make("messages")->AddComponent<MessagesManager>();
        players = Make("players")->AddComponent<PlayersManager>();
        GameObject* body = Make("child");
        child = body->AddComponent<PlayerController>();
        players->child = child;
    }

    // A door leaf of 1 x 2 x 0.1 m whose hinge stands at `at`, started and initialised; `setup` runs
    // before its start.
    template <class T = OpenCloseBehaviour, class F>
    T* Door(const std::string& name, K kind, S starting, F setup, const Vector3& at = {}) {
        BoxCollider* leaf = Box(name, at, {1, 2, 0.1f});
        auto* door = leaf->gameObject()->AddComponent<T>();
        door->type = kind;
        door->startingState = starting;
        door->rotationClosed = {0, 0, 0};
        door->rotationOpened = {0, 90, 0};
        door->noiseLocalPosition = {0.5f, 1, 0};
        setup(*door);
        Step();
        return door;
    }
    template <class T = OpenCloseBehaviour>
    T* Door(const std::string& name, K kind, S starting, const Vector3& at = {}) {
        return Door<T>(name, kind, starting, [](T&) {}, at);
    }

    ZombieBehaviour* NunAt(const Vector3& at, N state = N::IDLE) {
        GameObject* g = Make("nun");
        g->transform().SetPosition(at);
        auto* nun = g->AddComponent<ZombieBehaviour>();
        nun->state = state;
        return nun;
    }

    // Puts an item with `id` into the child's hand.
    TakeableObject* Hold(int id) {
        auto* item = Box("item " + std::to_string(id), {5, 0.5f, 5}, {0.2f, 0.2f, 0.2f})->gameObject()->AddComponent<TakeableObject>();
        item->id = id;
        child->objectOnHand = item;
        child->hasObjectOnHand = true;
        return item;
    }

    // Voices of the group playing now.
    int Voices(const std::string& group) {
        int n = 0;
        for (auto& v : runtime().sound().PlayingVoices())
            if (v.group() == group) ++n;
        return n;
    }
    // What the scene's message box shows (a drawn interface built later brings its own box).
    const std::string& Message() const { return (MessagesManager::instance ? MessagesManager::instance.get() : messages)->shownTerm; }
    // What replaced "{0}" in it.
    const std::string& MessageValue() const {
        return (MessagesManager::instance ? MessagesManager::instance.get() : messages)->shownValue;
    }

    MessagesManager* messages = nullptr;
    PlayersManager* players = nullptr;
    PlayerController* child = nullptr;
};
