/*
 * Holds the coin balance in memory, writes each change to the store and passes the result to the
 * shop's coin labels. A gain or a spend first makes sure the stored balance is loaded, then sums
 * in a wider type, holds the sum to the wallet's range and stores it. The labels belong to
 * ShopManager, so without a shop instance the balance changes and nothing is shown.
 */
#include "progress/VirtualCurrency.h"

#include "foundation/DeveloperMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/PlayerPrefs.h"
#include "progress/ShopManager.h"

void VirtualCurrency::Awake() {
    instance = this;
    Engine::Instance()->scenes().DontDestroyOnLoad(gameObject());
}

void VirtualCurrency::Start() {
    EnsureLoaded();
    RefreshLabels();
    if (logEnabled) Log::Debug("VirtualCurrency", "VIRTUAL CURRENCY - START: " + std::to_string(data.coins));
}

// Loads once, for whichever comes first, Start or a balance change; later calls leave the figure
// in memory alone.
void VirtualCurrency::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    LoadStored();
}

// Skips the loaded_ test on purpose, because memory may hold a change that the store did not keep.
void VirtualCurrency::ReloadFromStore() {
    loaded_ = true;
    LoadStored();
    RefreshLabels();
}

void VirtualCurrency::LoadStored() {
    if (PlayerPrefs::HasKey(currency_key)) {
        std::string text = PlayerPrefs::GetString(currency_key);
        if (!CurrencyData::FromJSON(text, data)) {
            // The server's figure replaces the balance at the next login.
            Log::Error("VirtualCurrency", "stored coin balance \"" + text + "\" is unreadable; starting from 0");
            // Only memory is reset here; the unreadable text stays stored until the next save
            // overwrites it.
            data = CurrencyData(currency_start);
        } else if (!InRange(data.coins)) {
            // Stored before sums were held to the range: from here on every sum stays inside it.
            Log::Error("VirtualCurrency", "stored coin balance " + std::to_string(data.coins) + " is outside the wallet's range; it is taken at its edge");
            data.coins = Saturated(data.coins);
        }
        return;
    }
    data = CurrencyData(currency_start);
    if (!data.Save()) Log::Error("VirtualCurrency", "the new coin balance could not be stored");
}

// Takes a long long because the sum can exceed an int before it is cut: 999,999,990 + 50 gives
// 1,000,000,040 and comes back as 999,999,999.
int VirtualCurrency::Saturated(long long coins) {
    if (coins > kMaxCoins) return kMaxCoins;
    if (coins < kMinCoins) return kMinCoins;
    return static_cast<int>(coins);
}

// Memory and labels take the new figure even when the save fails, so a caller that gets false has
// to call ReloadFromStore to return to the stored one.
bool VirtualCurrency::SetCoins(int coins) {
    data.coins = coins;
    bool saved = data.Save();
    RefreshLabels();
    return saved;
}

bool VirtualCurrency::OnGetCurrency(int coinAmount) {
    EnsureLoaded();
    if (logEnabled) Log::Debug("VirtualCurrency", "VIRTUAL CURRENCY - Get " + std::to_string(coinAmount));
    return SetCoins(Saturated(static_cast<long long>(data.coins) + coinAmount));
}

bool VirtualCurrency::OnSpendCurrency(int price) {
    EnsureLoaded();
    if (logEnabled) Log::Debug("VirtualCurrency", "VIRTUAL CURRENCY - Spend " + std::to_string(price));
    return SetCoins(Saturated(static_cast<long long>(data.coins) - price));
}

bool VirtualCurrency::OnGetCurrencyFromServer(int c) {
    EnsureLoaded();
    if (!InRange(c)) {
        Log::Error("VirtualCurrency", "the server's coin figure " + std::to_string(c) + " is outside the wallet's range; the balance is kept");
        // True, because false is kept for a failed store write and nothing was written here.
        return true;
    }
    data.coins = c;
    bool saved = data.Save();
    if (logEnabled) Log::Debug("VirtualCurrency", "VIRTUAL CURRENCY - Server coins = " + std::to_string(c));
    RefreshLabels();
    return saved;
}

void VirtualCurrency::AddItem(int) {
    if (ShopManager::instance) ShopManager::instance->PulseCoinsLabel();
}

void VirtualCurrency::DeletePrefs() {
    if (!DeveloperMode::enabled) {
        Log::Debug("VirtualCurrency", "DeletePrefs needs developer mode");
        return;
    }
    PlayerPrefs::DeleteAll();
}

void VirtualCurrency::RefreshLabels() {
    if (ShopManager::instance) ShopManager::instance->UpdateCoins(data.coins);
}
