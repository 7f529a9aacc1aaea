#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The cross cosmetic that drops coins behind the nun now and then.
class CruzBehaviour : public Behaviour {
public:
    static constexpr int kLastCoin = 40;

    std::string coin;           // level template of a coin the player can take
    float minSeconds = 20.0f;   // interval between drops, s
    float maxSeconds = 40.0f;
    Ref<GameObject> coinsSpawnPoint;
    int count = 40;

    void StartBehaviour();
    // Whether the drops go on after `count` was raised to `afterDrop`.
    static bool DropsGoOn(int afterDrop) { return afterDrop < kLastCoin; }

    Routine DropCoins();

private:
    void DropOne();
};
