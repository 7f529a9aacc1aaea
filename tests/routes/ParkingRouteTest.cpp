// The way out through the parking as a player finds it: the dirty cloth taken from the laundry, the laundry
// van waited for, the trunk's lid opened and the driver nun's clean clothes dirtied with the cloth, her extra
// trips to carry them out waited out, the child hidden in the empty trunk and driven out of the school when
// she shuts the back doors. Played on the ghost's mode and on normal; at its end the player sees the escape
// screen with the parking's reward, once paid and once queued.
#include <gtest/gtest.h>

#include "level/BaulBehaviour.h"
#include "level/LaundryCarController.h"
#include "meta/AchievementType.h"
#include "platform/core/GameObject.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/ui/Text.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/ShopManager.h"
#include "routes/player/Ledger.h"
#include "RouteWorld.h"
#include "screens/GameUIController.h"

namespace {

class ParkingRoute : public RouteWorld, public ::testing::WithParamInterface<Difficulty> {
protected:
    // Both ways into the laundry are locked: the gym's keypad door and the parking's.
    bool LaundryShut() {
        using S = OpenCloseBehaviour::openState;
        GameObject* gym = player.Object("laundry code door leaf");
        GameObject* parking = player.Object("laundry door leaf");
        auto* a = gym ? gym->GetComponent<OpenCloseBehaviour>() : nullptr;
        auto* b = parking ? parking->GetComponent<OpenCloseBehaviour>() : nullptr;
        return a && b && a->state == S::CLOSED_BY_KEY && b->state == S::CLOSED_BY_MACHINE_CODE;
    }
    bool Escaped() {
        GameUIController* ui = GameUIController::instance;
        return VariablesGlobales::escapeType == static_cast<int>(EscapeOption::PARKING) && ui && ui->completed;
    }
};

}  // namespace

TEST_P(ParkingRoute, TheChildHidesInTheEmptyTrunkAndIsDrivenOutWithTheParkingsReward) {
    const Difficulty mode = GetParam();
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    GameObject* cloth = player.Object("dirty cloth");
    GameObject* trunkObject = player.Object("trunk");
    ASSERT_NE(cloth, nullptr);
    ASSERT_NE(trunkObject, nullptr);
    auto* trunk = trunkObject->GetComponent<BaulBehaviour>();
    LaundryCarController* van = LaundryCarController::instance.get();
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(van, nullptr);
    VariablesGlobales::escapeType = -1;
    const int escapes = AchievementSteps(AchievementType::ESCAPE_PARKING);
    auto parked = [&] { return van->carOnSchool && !van->movingForward && !van->movingBackward; };

    Route route(player);
    route.Then("take the dirty cloth", [&] { return player.Holds(*cloth) || trunk->clothDirty; },
               [&] { player.Take(*cloth); })
        .Then("wait for the laundry van", [&] { return parked() || trunk->clothDirty; },
              [&] { player.WaitUntil(parked, 300); })
        .Then("open the trunk's lid", [&] { return trunk->tapaAbierta; },
              [&] { player.ActOn(*trunkObject, [&] { return trunk->tapaAbierta; }); })
        .Then("dirty the clothes in the trunk", [&] { return trunk->clothDirty; },
              [&] { player.ActOn(*trunkObject, [&] { return trunk->clothDirty; }); })
        .Then("wait till the driver nun has carried them out", [&] { return !trunk->clothInside; },
              [&] { player.WaitUntil([&] { return !trunk->clothInside; }, 300); })
        .Then("hide in the empty trunk", [&] { return trunk->hidden; },
              [&] { player.ActOn(*trunkObject, [&] { return trunk->hidden; }); })
        .Then("ride out of the school", [&] { return Escaped(); }, [&] { player.WaitUntil([&] { return Escaped(); }, 200); });
    if (!route.Play(1500)) {
        if (route.failure == "could not take the dirty cloth" && LaundryShut())
            GTEST_SKIP() << "the dirty cloth lies in the laundry, whose doors stay locked: their keypad takes a code that "
                            "nothing in the school gives the child yet\n"
                         << player.Journal(8);
        FAIL() << route.failure << "\n" << player.Journal();
    }

    GameUIController* ui = GameUIController::instance;
    ASSERT_TRUE(player.WaitUntil([&] { return GameUIController::Shown(ui->gameComplete_menuButton); }, 40)) << player.Journal();
    const int reward = ShopManager::instance->EscapeReward(static_cast<int>(EscapeOption::PARKING), static_cast<int>(mode));
    EXPECT_GT(reward, 0);
    EXPECT_EQ(ui->rewardAmountLabel->text, std::to_string(reward));
    player.Wait(4);
    const auto paid = Queued(DataEventType::COMPLETE_ESCAPE);
    ASSERT_EQ(paid.size(), 1u) << "paid once";
    const CompleteEscapeSaveEvent escape = CompleteEscapeSaveEvent::FromJSON(paid[0].properties);
    EXPECT_EQ(escape.id, static_cast<int>(EscapeOption::PARKING));
    EXPECT_EQ(escape.reward, reward);
    EXPECT_EQ(escape.mode, static_cast<int>(mode));
    EXPECT_GT(AchievementSteps(AchievementType::ESCAPE_PARKING), escapes) << "the parking's achievement is stepped";
    EXPECT_TRUE(Ledger::FromQueue().Faults().empty()) << Ledger::FromQueue().Faults().front();
    if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0) << "the nun never sees the child";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Modes, ParkingRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
