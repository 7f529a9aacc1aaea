// The cemetery as a player solves it, on the ghost's mode, in a returning player's run whose cemetery
// chapter is completed, so that the hub opens its gate as the level starts: the puzzle nun's name read off
// the blackboard by the gate, her book found among the tombs and the Greek code on her tomb's plate set on
// the drawer's three letter wheels, the drawer opened; the shovel taken, a tomb dug in two strokes and its
// coffin's lid lifted.
#include <gtest/gtest.h>

#include "CemeteryChain.h"
#include "PuzzleRouteWorld.h"

namespace {

class CemeteryRoute : public PuzzleRouteWorld {};

}  // namespace

TEST_F(CemeteryRoute, ThePuzzleNunsCodeOpensTheWheelDrawerAndTheShovelDigsATombOpen) {
    Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    TombsManager* tombs = TombsManager::instance;
    ASSERT_NE(tombs, nullptr);
    ASSERT_TRUE(player.WaitUntil([tombs] { return !tombs->puzzle_code.empty(); }, 3)) << "the tombs are drawn";
    ASSERT_TRUE(tombs->cemeteryOpen()) << "the hub opens the gate of a completed cemetery";
    CemeteryChain cemetery(player);
    ASSERT_TRUE(cemetery.Find());

    TombBehaviour* dug = tombs->tombs.front().get();
    Route route(player);
    cemetery.OpenTheWheelDrawer(route)
        .Then("take the shovel", [&] { return player.Holds(*cemetery.shovel); }, [&] { player.Take(*cemetery.shovel); })
        .Then("dig a tomb out with two strokes", [&] { return dug->digProgression >= 2; }, [&] { cemetery.DigOut(*dug); })
        .Then("lift the dug tomb's lid", [&] { return CemeteryChain::Open(*dug); }, [&] { cemetery.LiftTheLid(*dug); });
    ASSERT_TRUE(route.Play(300)) << route.failure << "\n" << player.Journal();
    EXPECT_EQ(cemetery.drawer->currentCode(), tombs->puzzle_code) << "the wheels read the puzzle nun's code";
    EXPECT_FALSE(dug->interactuable) << "dug out";
    EXPECT_EQ(player.catches, 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
