/*
 * Finds the machine, charges the price and lets the machine deliver, in that order.
 */
#include "screens/BuyCokeButton.h"

#include "level/CokeMachineBehaviour.h"
#include "platform/core/GameObject.h"
#include "screens/GameUIController.h"
#include "services/CurrencySpendType.h"

void BuyCokeButton::OnClickBuy() {
    if (!machine) machine = GameObject::FindObjectOfType<CokeMachineBehaviour>();
    // Tested before the payment, so a used machine takes no coins.
    if (!machine || machine->used) return;
    if (!GameUIController::PayInLevel(price, CurrencySpendType::DRINK_MACHINE)) return;
    machine->OnPay();
}
