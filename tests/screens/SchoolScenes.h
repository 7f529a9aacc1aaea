#pragma once
#include <string>
#include <vector>

#include "ai/NunsManager.h"
#include "ai/ZombieBehaviour.h"
#include "foundation/ProgressManager.h"
#include "platform/render/Camera.h"
#include "player/PlayerWorld.h"
#include "progress/DataSyncController.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CinematicsManager.h"

// The school headless with the child at his start, the day counter, the wallet, the shop and the save
// queue, and the level's own cut-scene runner with its cameras and marks.
class SchoolScenes : public PlayerWorld {
protected:
    void OpenSchool() {
        GameObject* managers = Make("managers");
        managers->AddComponent<VirtualCurrency>();
        managers->AddComponent<ShopManager>();
        managers->AddComponent<DataSyncController>();
        progress = Make("progress")->AddComponent<ProgressManager>();
        OnLevel("school");
        cinematics = CinematicsManager::instance;
        ASSERT_NE(cinematics, nullptr);
        ASSERT_EQ(cinematics->gameObject()->name, "cut-scenes") << "the school's own runner";
        nun = NunsManager::MainNun();
        ASSERT_NE(nun, nullptr);
        StepPhysics(10);
    }
    GameObject* Object(const std::string& path) {
        if (Transform* found = level().gameObject()->transform().Find(path)) return found->gameObject();
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    // Runs the world on for `seconds` of game time in physics steps.
    void RunFor(float seconds) { StepPhysics(static_cast<int>(seconds / kStep + 0.5f)); }
    // The queued save events of one type.
    std::vector<LocalSaveDataEvent> Queued(DataEventType type) {
        std::vector<LocalSaveDataEvent> found;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events)
            if (e.type == type) found.push_back(e);
        return found;
    }
    // The camera that draws the screen now: the enabled camera of the highest depth on an active object.
    Camera* Drawing() {
        Camera* best = nullptr;
        for (Camera* c : GameObject::FindObjectsOfType<Camera>())
            if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
        return best;
    }
    // The nun runs her day: her decision tick is on.
    bool NunReleased() const { return nun->state != ZombieBehaviour::NunState::NONE; }

    ProgressManager* progress = nullptr;
    CinematicsManager* cinematics = nullptr;
    ZombieBehaviour* nun = nullptr;
};
