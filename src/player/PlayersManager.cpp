/*
 * Keeps track of whether the child or the doll is driven and hands control between them. The
 * isBaby flag is the single switch: GetCurrentController reads it, and Current and HasObject go
 * through that. StartBaby needs a hidden child; StartChild and BackToChild are the two ways back.
 */
#include "player/PlayersManager.h"

#include "level/OpenCloseBehaviour.h"
#include "player/BabyController.h"
#include "player/FastHide.h"
#include "player/HiddenElement.h"
#include "player/PlayerController.h"
#include "player/SimpleSmoothMouseLook.h"
#include "player/TakeableObject.h"

void PlayersManager::Awake() { instance = this; }

MyController* PlayersManager::GetCurrentController() const {
    if (isBaby) return doll.get();
    return child.get();
}

PlayerController* PlayersManager::GetChild() const { return child.get(); }

BabyController* PlayersManager::GetBaby() const { return doll.get(); }

MyController* PlayersManager::Current() {
    return instance ? instance->GetCurrentController() : nullptr;
}

// Asks the body under control, so an item in the child's hand does not count while the doll is
// driven.
bool PlayersManager::HasObject(int id) const {
    MyController* body = GetCurrentController();
    return body && body->Holds() && body->objectOnHand->id == id;
}

void PlayersManager::StartBaby() {
    PlayerController* c = child.get();
    BabyController* d = doll.get();
    if (!c || !d || !c->isHidden) return;
    if (auto* spot = dynamic_cast<FastHide*>(c->currentHide.get())) {
        d->playerStartPosition = spot->nunPositionDiscover;
    } else {
        // Must run before isBaby is set: it stores the pose of the body under control, which has
        // to be the child's.
        if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) look->OnUsedDoll();
        // The doll leaves from the first enter point of the hiding place's door.
        OpenCloseBehaviour* door = c->currentHide ? c->currentHide->door.get() : nullptr;
        // Without a door or an enter point the doll keeps its earlier start position.
        if (door && !door->openPositionForEnemie.empty()) d->playerStartPosition = door->openPositionForEnemie.front();
    }
    d->gameObject()->SetActive(true);
    isBaby = true;
    c->StopControlling();
    d->StartControlling();
}

void PlayersManager::StartChild() {
    isBaby = false;
    if (doll) {
        doll->gameObject()->SetActive(false);
        doll->StopControlling();
    }
    if (child) child->StartControlling();
}

// Unlike StartChild, this leaves the doll's object alone and calls BackToControlling on the child.
void PlayersManager::BackToChild() {
    isBaby = false;
    if (child) child->BackToControlling();
}

// For these 1.5 seconds isBaby is unchanged, so Current still answers with the doll if it was
// driven.
void PlayersManager::WaitAndBackToChild() {
    Invoke("BackToChild", 1.5f, [this] { BackToChild(); });
}

void PlayersManager::ExplodeDoll() {
    if (doll) doll->Explode();
}
