#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class GameObject;

// One row of the follow-us window: its button opens the page and, a second later, pays its coins
// once per install (the row's key is stored only with the coins' event).
class SocialNetworkItemBehaviour : public Behaviour {
public:
    static constexpr int kFlyingCoins = 15;

    std::string name;  // reported to analytics
    std::string key;   // the preference that records the row as paid
    std::string url;
    std::string urliOS;             // not used
    bool dependOnPlatform = false;  // not used
    int coins = 0;
    Ref<GameObject> rewardLabel;  // shown while unpaid
    bool completed = false;

    void Initialize();
    void OnClickGetCoins();

private:
    void RewardDelayed();
};
