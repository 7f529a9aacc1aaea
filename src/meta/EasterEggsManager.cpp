/*
 * Matches a player name to an egg, shows the egg's item and later drops that item at the player's
 * death. Awake first builds the full records from the level's flat lists; IsEasterEgg then keeps a
 * pointer to the matching record, which ReleaseItemOnDead uses.
 */
#include "meta/EasterEggsManager.h"

#include "meta/AchievementsManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "player/SimpleSmoothMouseLook.h"
#include "services/AnalyticsController.h"

void EasterEggsManager::Awake() {
    instance = this;
    for (size_t i = 0; i < eggItems.size() && i < easterEggs.size(); ++i) easterEggs[i].item = eggItems[i];
    // One cursor runs through all the texts: counts 2 and 1 give egg 0 the first two and egg 1 the
    // third.
    size_t next = 0;
    for (size_t i = 0; i < eggTextCounts.size() && i < easterEggs.size(); ++i)
        for (int n = 0; n < eggTextCounts[i] && next < eggTexts.size(); ++n) easterEggs[i].texts.push_back(eggTexts[next++]);
}

void EasterEggsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool EasterEggsManager::IsEasterEgg(const std::string& name) {
    for (const EasterEggData& egg : easterEggs) {
        if (egg.name != name) continue;
        // Points into the vector, so easterEggs must not be resized once an egg is awake.
        currentData = &egg;
        usingEasterEgg = true;
        if (egg.item) egg.item->SetActive(true);
        if (AchievementsManager* achievements = AchievementsManager::instance) achievements->OnDiscoverEasterEgg(name);
        if (AnalyticsController* analytics = AnalyticsController::instance) analytics->OnActivateEasterEgg(name);
        return true;
    }
    return false;
}

void EasterEggsManager::ReleaseItemOnDead() {
    if (!usingEasterEgg || !currentData || !currentData->releaseOnDead) return;
    GameObject* item = currentData->item.get();
    SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance;
    if (!item || item->activeSelf() || !look) return;  // still in its place: the player did not take it
    Transform& camera = look->transform();
    item->transform().SetPosition(camera.position() + Vector3::up() * kReleaseHeight + camera.forward().normalized() * kReleaseAhead);
    item->SetActive(true);
    // Physics moves the body again, which lets the item fall.
    if (Rigidbody* body = item->GetComponent<Rigidbody>()) body->isKinematic = false;
}
