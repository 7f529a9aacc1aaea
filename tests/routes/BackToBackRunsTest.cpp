// Two runs played back to back in one sitting, as a player plays them: a dream run won, its 250 coins
// spent in the main menu's shop on the school's posters, then a run on normal lost to three catches. After
// each run, and after the purchase between them, the queued save events alone give the wallet and the
// owned items, and each event stands in the queue once: the first run's reward is not paid again by the
// second, nor the purchase made twice.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/ProgressManager.h"
#include "progress/BonusCompletedSaveEvent.h"
#include "progress/BuyItemSaveEvent.h"
#include "progress/ShopItemBehaviour.h"
#include "progress/ShopItemData.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "routes/player/Ledger.h"
#include "screens/ExtraLifeWindowController.h"
#include "screens/GameUIController.h"
#include "screens/StartMenuManager.h"
#include "ShortRuns.h"

namespace {

constexpr int kPosters = 300;  // the decoration that costs what a dream run pays

class BackToBackRuns : public ShortRuns {
protected:
    // What the queue holds of each kind that pays or buys, and the ledger it gives against the wallet and
    // the shop.
    void ExpectTheLedger(const char* when, int escapes, int dreams, int purchases, int gameOvers, int coins,
                         const std::vector<int>& owned) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Queued(DataEventType::COMPLETE_ESCAPE).size(), static_cast<size_t>(escapes));
        EXPECT_EQ(Queued(DataEventType::BONUS_COMPLETED).size(), static_cast<size_t>(dreams));
        EXPECT_EQ(Queued(DataEventType::BUY_ITEM).size(), static_cast<size_t>(purchases));
        EXPECT_EQ(Queued(DataEventType::GAME_OVER).size(), static_cast<size_t>(gameOvers));
        const Ledger ledger = Ledger::FromQueue();
        EXPECT_TRUE(ledger.Faults().empty()) << ledger.Faults().front();
        EXPECT_EQ(ledger.coins, coins);
        EXPECT_EQ(VirtualCurrency::instance->coins(), coins);
        EXPECT_EQ(ledger.bought, owned);
        for (int id : owned) EXPECT_TRUE(ShopManager::IsItemBought(id)) << id;
    }
};

}  // namespace

TEST_F(BackToBackRuns, ADreamWonThenARunLostKeepTheQueueTheWalletAndTheOwnedItemsInStep) {
    // The first run: the dream won.
    ASSERT_TRUE(player.PlayFromTheMenus(kDream)) << player.Journal();
    DreamModeManager* dream = DreamModeManager::instance;
    ASSERT_NE(dream, nullptr);
    const int coins = VirtualCurrency::instance->coins();
    ExpectTheLedger("as the first run starts", 0, 0, 0, 0, coins, {});
    std::string failure;
    ASSERT_TRUE(TakeTheDreamsLetters(*dream, failure)) << failure << "\n" << player.Journal();
    GameUIController* ui = GameUIController::instance;
    ASSERT_TRUE(player.WaitUntil([ui] { return GameUIController::Shown(ui->dreamCompletePanel); }, 5)) << player.Journal();
    player.Wait(3);
    ExpectTheLedger("at the dream's end panel", 0, 1, 0, 0, coins + GameUIController::kDreamReward, {});
    ASSERT_TRUE(player.Click("menuButton", ui->dreamCompletePanel.get()));
    ASSERT_TRUE(player.WaitUntil([] { return StartMenuManager::instance != nullptr; }, 10)) << "back at the main menu";
    ExpectTheLedger("back at the main menu", 0, 1, 0, 0, coins + GameUIController::kDreamReward, {});

    // Between the runs: the dream's coins spent on the posters.
    ASSERT_TRUE(player.Click("CurrencyButton"));
    ShopManager* shop = ShopManager::instance;
    ASSERT_TRUE(shop->IsShopOpen());
    GameObject* panel = shop->window->transform().Find("Panel")->gameObject();
    ASSERT_TRUE(player.Click("Tabs/Tab_shop_tab_decoration", panel));
    ShopItemData* posters = shop->GetShopItemDataByID(kPosters);
    ASSERT_NE(posters, nullptr);
    ASSERT_EQ(posters->price, GameUIController::kDreamReward);
    ASSERT_NE(posters->item, nullptr);
    ASSERT_TRUE(player.Click("Card/BuyButton", posters->item->gameObject()));
    ASSERT_TRUE(ShopManager::IsItemBought(kPosters));
    ExpectTheLedger("after the purchase", 0, 1, 1, 0, coins, {kPosters});
    const BuyItemSaveEvent buy = BuyItemSaveEvent::FromJSON(Queued(DataEventType::BUY_ITEM)[0].properties);
    EXPECT_EQ(buy.id, kPosters);
    EXPECT_EQ(buy.price, GameUIController::kDreamReward);
    ASSERT_TRUE(player.Click("CloseButton", panel));
    ASSERT_FALSE(shop->IsShopOpen());

    // The second run: lost on normal, the extra life declined.
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::NORMAL)) << player.Journal();
    ui = GameUIController::instance;
    player.avoidNun = false;
    ExpectTheLedger("as the second run starts", 0, 1, 1, 0, coins, {kPosters});
    for (int day = 1; day <= 2; ++day) {
        ASSERT_TRUE(SeekTheNun(240)) << player.Journal();
        ASSERT_TRUE(player.WaitUntil([&] { return player.Playing(); }, 40)) << "day " << day + 1 << " began";
    }
    ASSERT_TRUE(SeekTheNun(240)) << player.Journal();
    ExtraLifeWindowController* offer = ExtraLifeWindowController::instance;
    ASSERT_TRUE(player.WaitUntil([&] { return GameUIController::Shown(offer->window); }, 15)) << "the extra life is offered";
    ASSERT_TRUE(player.Click("ContinueButton", offer->window->transform().Find("Panel")->gameObject()));
    ASSERT_TRUE(player.WaitUntil([&] { return GameUIController::Shown(ui->gameOverPanel); }, 15)) << "the game-over screen";
    player.Wait(3);
    ExpectTheLedger("at the game-over screen", 0, 1, 1, 1, coins, {kPosters});
    ASSERT_TRUE(player.Click("menuButton", ui->gameOverPanel.get()));
    ASSERT_TRUE(player.WaitUntil([] { return StartMenuManager::instance != nullptr; }, 10)) << "back at the main menu";
    ExpectTheLedger("back at the main menu after both runs", 0, 1, 1, 1, coins, {kPosters});
    EXPECT_EQ(player.catches, 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
