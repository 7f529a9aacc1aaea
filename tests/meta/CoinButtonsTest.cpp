// The level's buy buttons: the drink machine's takes its price and pays the machine, the bunker's
// buys shop item 100 at its shop price; with a coin too few neither does anything.
#include <gtest/gtest.h>

#include "meta/BuyBunkerButton.h"
#include "meta/BuyCokeButton.h"
#include "platform/device/Reachability.h"
#include "platform/ui/Text.h"
#include "progress/ServerWorld.h"
#include "progress/ShopItemData.h"

namespace {

// The drink machine as the drink button sees it: it counts its payments.
class CountingMachine : public Behaviour, public PaidMachine {
public:
    void OnPay() override { ++paid; }
    int paid = 0;
};

class CoinButtonsTest : public ServerWorld {
protected:
    void SetUp() override {
        // The network is cut before the managers are made, so no login starts on its own and the
        // events can be counted in the stored queue.
        Reachability::SetInternetReachable(false);
        MakeManagers(true);
    }
    // Sets the balance as a server reply would, so each case starts from its own coins whatever
    // the one before left.
    void SetCoins(int coins) { ASSERT_TRUE(wallet->OnGetCurrencyFromServer(coins)); }
    // Counts over the whole stored queue, which is not emptied between clicks, so the result is a
    // running total for the test.
    static int Queued(DataEventType type) {
        int n = 0;
        for (const LocalSaveDataEvent& e : DataSyncController::StoredQueue().events) n += e.type == type;
        return n;
    }
};

TEST_F(CoinButtonsTest, TheDrinkButtonPaysTheMachineOnlyWithCoinsEnough) {
    GameObject* hud = Make("buyCokeButton");
    auto* button = hud->AddComponent<BuyCokeButton>();
    button->priceLabel = Make("priceLabel")->AddComponent<Text>();
    auto* machine = Make("DrinkMachine")->AddComponent<CountingMachine>();
    Step();
    EXPECT_EQ(button->priceLabel->text, "10");

    struct Case {
        int coins;
        bool withMachine;
        int paid, left, spends;
    };
    // paid and spends run on from case to case, while left belongs to its own case: at a price of
    // 10, 25 coins leave 15 and raise both totals from 1 to 2. Without a machine the 25 coins stay
    // and both totals remain 2.
    const Case cases[] = {{9, true, 0, 9, 0}, {10, true, 1, 0, 1}, {25, true, 2, 15, 2}, {25, false, 2, 25, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SetCoins(c.coins);
        button->machine = c.withMachine ? Ref<Behaviour>(machine) : Ref<Behaviour>();
        button->OnClickBuy();
        EXPECT_EQ(machine->paid, c.paid);
        EXPECT_EQ(wallet->coins(), c.left);
        EXPECT_EQ(Queued(DataEventType::SPEND_COINS), c.spends);
    }
}

TEST_F(CoinButtonsTest, TheBunkerButtonBuysTheBunkerAtItsShopPrice) {
    const ShopItemData* bunker = shop->GetShopItemDataByID(BuyBunkerButton::kBunkerItem);
    ASSERT_NE(bunker, nullptr);
    // A price of 0 would make the balance of one coin too few negative.
    ASSERT_GT(bunker->price, 0);
    auto* button = Make("buyBunkerButton")->AddComponent<BuyBunkerButton>();
    button->priceLabel = Make("priceLabel")->AddComponent<Text>();
    Step();
    EXPECT_EQ(button->priceLabel->text, std::to_string(bunker->price));

    SetCoins(bunker->price - 1);
    button->OnClickBuy();
    EXPECT_FALSE(ShopManager::IsItemBought(BuyBunkerButton::kBunkerItem));
    EXPECT_EQ(wallet->coins(), bunker->price - 1);

    SetCoins(bunker->price);
    button->OnClickBuy();
    EXPECT_TRUE(ShopManager::IsItemBought(BuyBunkerButton::kBunkerItem));
    EXPECT_EQ(wallet->coins(), 0);
    // The one event is from the second click; the refused one queued nothing.
    EXPECT_EQ(Queued(DataEventType::BUY_ITEM), 1);
}

}  // namespace
