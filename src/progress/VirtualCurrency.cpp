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

void VirtualCurrency::EnsureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    if (PlayerPrefs::HasKey(currency_key)) {
        std::string text = PlayerPrefs::GetString(currency_key);
        if (!CurrencyData::FromJSON(text, data)) {
            // The server's figure replaces the balance at the next login.
            Log::Error("VirtualCurrency", "stored coin balance \"" + text + "\" is unreadable; starting from 0");
            data = CurrencyData(currency_start);
        }
        return;
    }
    data = CurrencyData(currency_start);
    data.Save();
}

void VirtualCurrency::OnGetCurrency(int coinAmount) {
    EnsureLoaded();
    if (logEnabled) Log::Debug("VirtualCurrency", "VIRTUAL CURRENCY - Get " + std::to_string(coinAmount));
    data.coins += coinAmount;
    data.Save();
    RefreshLabels();
}

void VirtualCurrency::OnSpendCurrency(int price) {
    EnsureLoaded();
    if (logEnabled) Log::Debug("VirtualCurrency", "VIRTUAL CURRENCY - Spend " + std::to_string(price));
    data.coins -= price;
    data.Save();
    RefreshLabels();
}

void VirtualCurrency::OnGetCurrencyFromServer(int c) {
    EnsureLoaded();
    data.coins = c;
    data.Save();
    if (logEnabled) Log::Debug("VirtualCurrency", "VIRTUAL CURRENCY - Server coins = " + std::to_string(c));
    RefreshLabels();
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
