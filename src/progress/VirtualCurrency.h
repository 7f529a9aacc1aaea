#pragma once
#include "platform/core/Behaviour.h"
#include "platform/core/InstanceSlot.h"
#include "progress/CurrencyData.h"

// The player's coin balance: stored after every change and shown on every coin label. Only the
// progress synchroniser changes it (applying save events and taking the server's figure); the rest
// of the game reads coins() to decide what the player can afford. Lives in the configuration scene.
class VirtualCurrency : public Behaviour {
public:
    static inline InstanceSlot<VirtualCurrency> instance;
    static constexpr const char* currency_key = "currency_data";
    static constexpr int currency_start = 0;
    // The balances the wallet holds. Sums stop at these edges and a server figure outside them is
    // not taken, so no arithmetic on the balance can leave an int.
    static constexpr int kMaxCoins = 999'999'999;
    static constexpr int kMinCoins = -999'999'999;
    static bool InRange(long long coins) { return coins >= kMinCoins && coins <= kMaxCoins; }
    // `coins` moved into the range: the nearer edge for a figure outside it.
    static int Saturated(long long coins);

    CurrencyData data;
    bool logEnabled = false;

    int coins() const { return data.coins; }
    // Each change is stored at once; false when the store refused it (inside a ledger write, the
    // whole write then fails and the balance goes back to the stored one). Sums saturate at the
    // range's edges.
    bool OnGetCurrency(int coinAmount);
    // No lower bound but the range's: the balance may go below zero.
    bool OnSpendCurrency(int price);
    // A figure outside the range is not taken: the balance stays (and true is answered).
    bool OnGetCurrencyFromServer(int c);
    // Pulses the shop's coin label; the quantity is not used.
    void AddItem(int quantity);
    // Developer hook: deletes every stored preference. Only with developer mode on.
    void DeletePrefs();

    void Awake() override;
    void Start() override;

    // Loads the stored balance (storing {"coins":0} on a new install). Start runs it; the
    // synchroniser runs it first if it applies an event before this component has started.
    void EnsureLoaded();
    // Takes the stored balance again (after a ledger write that failed) and shows it.
    void ReloadFromStore();

private:
    bool SetCoins(int coins);
    void RefreshLabels();
    void LoadStored();
    bool loaded_ = false;
};
