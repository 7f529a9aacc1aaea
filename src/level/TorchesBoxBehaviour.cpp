/*
 * Spawns a torch at the box, counts it and, after a short wait, touches it on the player's behalf
 * so that it goes into the hand. The count closes the box at its limit, and OnWastedTorch opens it
 * again.
 */
#include "level/TorchesBoxBehaviour.h"

#include "platform/level/LevelRoot.h"
#include "player/TorchTakeable.h"

void TorchesBoxBehaviour::Awake() { instance = this; }

void TorchesBoxBehaviour::Touched(bool, bool, ZombieBehaviour*) {
    if (!interactuable) return;
    LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>();
    GameObject* torch = level && !torch_template.empty() ? level->Instantiate(torch_template, transform().position())
                                                         : nullptr;
    if (!torch) return;  // logged by the level
    StartCoroutine(GiveTorch(torch));
    ++spawnAmount;
    // The tenth torch gives 10 > 9 and closes the box; one burnt out brings the count to 9, which
    // opens it.
    if (spawnAmount > kMostTorches - 1) interactuable = false;
}

Routine TorchesBoxBehaviour::GiveTorch(Ref<GameObject> torch) {
    co_await WaitForSeconds(kHandDelay);
    // The torch may have been destroyed during the wait.
    if (!torch) co_return;
    if (auto* t = torch->GetComponent<TorchTakeable>()) t->Touched(true, false, nullptr);
}

void TorchesBoxBehaviour::OnWastedTorch() {
    --spawnAmount;
    if (spawnAmount <= kMostTorches - 1) interactuable = true;
}
