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

    CurrencyData data;
    bool logEnabled = false;

    int coins() const { return data.coins; }
    // Each change is stored at once; false when the store refused it (inside a ledger write, the
    // whole write then fails and the balance goes back to the stored one).
    bool OnGetCurrency(int coinAmount);
    // No lower bound: the balance may go below zero.
    bool OnSpendCurrency(int price);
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
    void RefreshLabels();
    void LoadStored();
    bool loaded_ = false;
};
