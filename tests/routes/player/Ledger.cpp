/*
 * Replays the stored save events into a coin balance and a list of bought item ids, then checks
 * both against the live wallet and shop. The replay reads only the queue and the check only
 * reports, so neither changes the game's state.
 */
#include "routes/player/Ledger.h"

#include "progress/BonusCompletedSaveEvent.h"
#include "progress/BuyIAPSaveEvent.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/DailyRewardSaveEvent.h"
#include "progress/DataSyncController.h"
#include "progress/GameOverSaveEvent.h"
#include "progress/LocalSaveDataPackage.h"
#include "progress/ShopManager.h"
#include "progress/SpendCoinSaveEvent.h"
#include "progress/TakeCoinSaveEvent.h"
#include "progress/VirtualCurrency.h"

// Counting starts at 0, so the sum can equal the wallet only when the queued events account for
// its whole balance.
Ledger Ledger::FromQueue() {
    Ledger l;
    for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events) {
        switch (e.type) {
            case DataEventType::TAKE_COIN: l.coins += TakeCoinSaveEvent::FromJSON(e.properties).amount; break;
            case DataEventType::SPEND_COINS: l.coins -= SpendCoinSaveEvent::FromJSON(e.properties).amount; break;
            // A purchase counts twice over: taking 50 coins and then buying at price 30 leaves 20
            // coins and one id in `bought`.
            case DataEventType::BUY_ITEM: {
                const BuyItemSaveEvent buy = BuyItemSaveEvent::FromJSON(e.properties);
                l.coins -= buy.price;
                l.bought.push_back(buy.id);
                break;
            }
            case DataEventType::BUY_IAP: l.coins += BuyIAPSaveEvent::FromJSON(e.properties).coins; break;
            case DataEventType::COMPLETE_ESCAPE: l.coins += CompleteEscapeSaveEvent::FromJSON(e.properties).reward; break;
            case DataEventType::BONUS_COMPLETED: l.coins += BonusCompletedSaveEvent::FromJSON(e.properties).amount; break;
            case DataEventType::GAME_OVER: l.coins += GameOverSaveEvent::FromJSON(e.properties).coins; break;
            case DataEventType::DAILY_REWARD: l.coins += DailyRewardSaveEvent::FromJSON(e.properties).coins; break;
            // Other event types leave the ledger as it is; a new type that moves coins needs its
            // own case.
            default: break;
        }
    }
    return l;
}

std::vector<std::string> Ledger::Faults() const {
    std::vector<std::string> faults;
    // Without a wallet -1 stands in, so an empty queue's 0 coins still give a fault.
    const int wallet = VirtualCurrency::instance ? VirtualCurrency::instance->coins() : -1;
    if (coins != wallet)
        faults.push_back("the queue gives " + std::to_string(coins) + " coins, the wallet holds " + std::to_string(wallet));
    // An id bought twice is checked twice, and reported twice if not owned.
    for (int id : bought)
        if (!ShopManager::IsItemBought(id)) faults.push_back("item " + std::to_string(id) + " bought but not owned");
    return faults;
}
