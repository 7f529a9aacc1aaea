/*
 * Charges coins for the level's drink machine and tells the machine once it is paid. The machine
 * is reached only through PaidMachine, which keeps its own record of having served.
 */
#include "meta/BuyCokeButton.h"

#include "level/CokeMachineBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "screens/GameUIController.h"
#include "services/CurrencySpendType.h"

void BuyCokeButton::Start() {
    if (priceLabel) priceLabel->text = std::to_string(price);
}

void BuyCokeButton::OnClickBuy() {
    if (!machine) machine = GameObject::FindObjectOfType<CokeMachineBehaviour>();
    auto* paid = dynamic_cast<PaidMachine*>(machine.get());
    if (!paid) {
        Log::Debug("BuyCokeButton", "no drink machine to pay");
        return;
    }
    // Checked before PayInLevel, so a machine that has already served takes no coins.
    if (paid->AlreadyServed()) return;
    // The drink is served only once the spend is stored.
    if (!GameUIController::PayInLevel(price, CurrencySpendType::DRINK_MACHINE)) return;
    paid->OnPay();
}
