// The whole mask as a player earns it: with the six chapters completed in earlier runs, the grail cup put
// into the television starts the last chapter; the whole mask stands on the pedestal, and when the child
// comes to it the mask is set on its stand, charges, and taken from there it is put on. Played on the ghost's
// mode and on normal, where a catch costs a day and the route goes on from the new day. At its end the player
// sees the mask over his eyes, its energy full, the mask's achievement completed and nothing paid or saved
// that the queue does not account for.
#include <gtest/gtest.h>

#include "chapters/TakeableMask.h"
#include "HubRoute.h"
#include "player/MaskChargeAnimation.h"
#include "player/MaskPowerBehaviour.h"
#include "player/PlayerController.h"
#include "routes/player/Ledger.h"
#include "screens/GameUIController.h"

namespace {

class MaskRoute : public HubRoute, public ::testing::WithParamInterface<Difficulty> {};

constexpr int kLastChapter = 7;

}  // namespace

TEST_P(MaskRoute, TheLastChapterSetsTheWholeMaskOnItsStandAndTakenFromThereItIsPutOn) {
    const Difficulty mode = GetParam();
    OwnedFromEarlierRuns({100, 101, 102, 103, 104, 105, 106});
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    ASSERT_TRUE(FindTheHub());
    ASSERT_EQ(tv->CompletedChapters(), 6) << "the earlier runs' chapters are read from the save";
    ASSERT_FALSE(tv->playingChapter);
    TakeableMask* stand = tv->takeableMask.get();
    ASSERT_NE(stand, nullptr);
    PlayerController* child = player.child();
    const int masks = AchievementSteps(AchievementType::COMPLETE_MASK);
    const size_t queued = DataSyncController::StoredQueue().events.size();

    Route route(player);
    ToTheTelevision(route, kLastChapter)
        .Then("come to the pedestal, where the whole mask is set on its stand",
              [&] { return stand->maskAvailable || child->usingMask; },
              [&] {
                  player.WalkTo(pedestal->transform().position(), 1.2f);
                  player.WaitUntil([&] { return stand->maskAvailable && player.Playing(); }, 15);
              })
        .Then("take the charged mask from its stand and put it on", [&] { return child->usingMask; },
              [&] {
                  player.WaitUntil([&] { return stand->maskCharge && stand->maskCharge->isChargedCompletely; }, 10);
                  player.ActOn(*stand->gameObject(), [&] { return child->usingMask; });
              });
    if (!route.Play(900)) {
        if (const std::string why = NotTheHubs(route); !why.empty()) GTEST_SKIP() << why;
        FAIL() << route.failure << "\n" << player.Journal();
    }

    GameUIController* ui = GameUIController::instance;
    EXPECT_TRUE(GameUIController::Shown(ui->cameraMaskGraphic)) << "the mask over his eyes";
    EXPECT_FALSE(stand->maskAvailable) << "the stand is empty";
    ASSERT_NE(MaskPowerBehaviour::instance, nullptr);
    EXPECT_FLOAT_EQ(MaskPowerBehaviour::instance->currentUseAmountNormalized(), 1.0f) << "its energy full";
    EXPECT_GT(AchievementSteps(AchievementType::COMPLETE_MASK), masks) << "the first charge completes the mask";
    EXPECT_FALSE(tv->chapters.empty());
    EXPECT_FALSE(ShopManager::IsItemBought(tv->lastChapter.shopID)) << "the last chapter is saved by the balloon";
    player.Wait(3);
    for (size_t i = queued; i < DataSyncController::StoredQueue().events.size(); ++i)
        EXPECT_NE(DataSyncController::StoredQueue().events[i].type, DataEventType::BUY_ITEM) << "nothing granted";
    EXPECT_TRUE(Ledger::FromQueue().Faults().empty()) << Ledger::FromQueue().Faults().front();
    if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0) << "the nun never sees the child";
    EXPECT_LT(player.catches, 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Modes, MaskRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
