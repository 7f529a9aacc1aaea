#include "meta/BuyCokeButton.h"

#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "progress/DataSyncController.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"
#include "services/AnalyticsController.h"

void BuyCokeButton::Start() {
    if (priceLabel) priceLabel->text = std::to_string(price);
}

void BuyCokeButton::OnClickBuy() {
    VirtualCurrency* wallet = VirtualCurrency::instance;
    if (!wallet || wallet->coins() < price) return;
    auto* paid = dynamic_cast<PaidMachine*>(machine.get());
    if (!paid) {
        Log::Debug("BuyCokeButton", "no drink machine to pay");
        return;
    }
    // The drink is served only once the spend is stored.
    DataSyncController* sync = DataSyncController::instance;
    if (!sync || !sync->AddNewEvent(LocalSaveDataEvent(DataEventType::SPEND_COINS, SpendCoinSaveEvent(price).ToJSON()), false)) {
        Log::Debug("BuyCokeButton", "the drink's price could not be stored; nothing is served");
        return;
    }
    if (AnalyticsController* analytics = AnalyticsController::instance)
        analytics->SpendCurrencyInGame(CurrencySpendType::DRINK_MACHINE, price);
    paid->OnPay();
}
