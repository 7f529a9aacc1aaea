#include "ai/CruzBehaviour.h"

#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/level/LevelRoot.h"
#include "platform/physics/Rigidbody.h"

void CruzBehaviour::StartBehaviour() { StartCoroutine("DropCoins", DropCoins()); }

// The drops end once the count reaches 40 after a drop; a start at 40 or more gives one coin.
Routine CruzBehaviour::DropCoins() {
    for (;;) {
        co_await WaitForSeconds(Random::Range(minSeconds, maxSeconds));
        DropOne();
        if (!DropsGoOn(++count)) co_return;
    }
}

void CruzBehaviour::DropOne() {
    LevelRoot* level = GameObject::FindObjectOfType<LevelRoot>();
    if (!level || coin.empty()) return;
    const Vector3 at = coinsSpawnPoint ? coinsSpawnPoint->transform().position() : transform().position();
    GameObject* copy = level->Instantiate(coin, at);
    if (!copy) return;
    if (auto* body = copy->GetComponent<Rigidbody>()) body->isKinematic = false;
}
