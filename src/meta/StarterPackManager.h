#pragma once
#include <string>

#include "platform/device/Clock.h"

#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

class GameObject;
class Text;

// The starter-pack offer: a one-time store product (5000 coins and shop item 208) on offer for 72
// hours from the first time the offer is found on, with a window and a shop button that count the
// time left. Whether the offer is on is stored; it goes off for good once bought or run out, and for
// the run when the store failed to start. Persistent.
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
    // 72 hours less the time since the offer started, in seconds (negative once run out).
    double GetLeftTime() const;
    // "1d 5h " while a day or more is left, else "5h 3m 2s".
    static std::string LeftTimeText(double seconds);

    void Awake() override;
    void Start() override;
    // Every frame while the window is shown: its countdown, or the offer's end.
    void Update() override;
};
