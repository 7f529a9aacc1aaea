#pragma once
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class GameObject;
class Text;

// The starter-pack offer: a one-time store product (5000 coins and shop item 208) on offer for 72
// hours from the first time the offer is found on. So far what the store and the shop call: whether
// the offer is on (stored), its prices, the shop button shown or hidden, and the offer going off for
// good once bought. Persistent. Its window's countdown arrives with the offers.
class StarterPackManager : public Behaviour {
public:
    static inline InstanceSlot<StarterPackManager> instance;
    static constexpr const char* startedTimeSaveName = "sp_starttime";
    static constexpr const char* availableSaveName = "sp_available";

    Ref<GameObject> window;
    Ref<Text> coinsLabel, iapPriceLabel, iapPriceRealValueLabel, timerLabel;
    std::string starterPackStartedTime;  // ISO 8601 UTC: start of the 72-hour window
    bool timerEnabled = false;
    bool packAvailable = false;
    bool alreadyBought = false;  // set by the store: the pack can no longer be bought
    bool error = false;          // set by the store when it failed to start

    // Decides whether the offer is on, storing its start the first time it is.
    void CheckAvailability();
    void OpenWindow();
    void CloseWindow();
    void OnClickBuy();
    // The store granted the pack: the offer is off for good.
    void OnBought();
    void UpdateRealPrices(const std::string& price, const std::string& realPrice);
    void UpdateCoins(int coins);

    void Awake() override;
    void Start() override;
};
