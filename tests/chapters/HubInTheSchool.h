#pragma once
// The chapter hub in the school with the child, for the tests that drive the child through the campaign.
#include <set>
#include <string>

#include "chapters/TvBehaviour.h"
#include "player/GrialBehaviour.h"
#include "player/PlayerWorld.h"
#include "progress/DataSyncController.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "screens/CinematicsManager.h"
#include "support/ChapterHub.h"

class HubInTheSchool : public PlayerWorld {
protected:
    // The school with the chapters `done` (ids) stored as completed in the shop.
    void Open(const std::set<int>& done) {
        GameObject* managers = Make("managers");
        managers->AddComponent<VirtualCurrency>();
        managers->AddComponent<ShopManager>();
        managers->AddComponent<DataSyncController>();
        for (int id : done) chapterhub::Bought(id);
        // The bunker stands open: its countdown ran out in an earlier run.
        if (ShopItemData* bunker = ShopManager::instance->GetShopItemDataByID(100)) bunker->state = ShopItemState::BOUGHT;
        Make("cut-scenes")->AddComponent<CinematicsManager>();
        OnLevel("school");
        tv = TvBehaviour::instance;
        ASSERT_NE(tv, nullptr);
        cup = Object("grail cup")->GetComponent<GrialBehaviour>();
        StepPhysics(40);  // the hub's rewards, half a second in
    }
    GameObject* Object(const std::string& path) {
        if (Transform* found = level().gameObject()->transform().Find(path)) return found->gameObject();
        ADD_FAILURE() << "no object " << path;
        return nullptr;
    }
    // The child takes the cup and walks onto the platform, facing the television.
    void BringTheCup() {
        cup->Touched(true, false, nullptr);
        ASSERT_TRUE(child->hasObjectOnHand && child->objectOnHand == cup);
        PutAt(Object("tv platform")->transform().position(), 0, 8);
        StepPhysics(5);
    }
    // Waits until the start sequence has handed control back (at most `seconds`).
    void AwaitTheStart(float seconds) {
        for (int i = 0; i < seconds * 60 && (CinematicsManager::Showing() || !tv->currentChapter); ++i) StepPhysics(1);
        StepPhysics(2);
    }
    ShopItemState StateOf(int shopID) { return ShopManager::instance->GetShopItemDataByID(shopID)->state; }

    TvBehaviour* tv = nullptr;
    GrialBehaviour* cup = nullptr;
};

