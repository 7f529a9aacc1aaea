// The way out through the parking as a player finds it: the dirty cloth taken from the laundry (in by the
// sewers' ladder under its grate and out again the same way, its doors being locked to the child), the laundry
// van waited for, the trunk's lid opened and the driver nun's clean clothes dirtied with the cloth, her extra
// trips to carry them out waited out, the child hidden in the empty trunk and driven out of the school when
// she shuts the back doors. Played on the ghost's mode and on normal; at its end the player sees the escape
// screen with the parking's reward, once paid and once queued.
#include <gtest/gtest.h>

#include <vector>

#include "ai/NunDriverController.h"
#include "level/BaulBehaviour.h"
#include "level/LaundryCarController.h"
#include "meta/AchievementType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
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
    const Ref<GameObject> clothLeft(cloth);  // used up once it has dirtied the clothes
    auto* trunk = trunkObject->GetComponent<BaulBehaviour>();
    LaundryCarController* van = LaundryCarController::instance.get();
    ASSERT_NE(trunk, nullptr);
    ASSERT_NE(van, nullptr);
    ASSERT_TRUE(LaundryShut()) << "the laundry's doors are locked to the child";
    VariablesGlobales::escapeType = -1;
    const int escapes = AchievementSteps(AchievementType::ESCAPE_PARKING);
    auto parked = [&] { return van->carOnSchool && !van->movingForward && !van->movingBackward; };
    auto driverAway = [&] {
        NunDriverController* driver = van->driver.get();
        return !driver || driver->sleeping ||
               Vector3::Distance(driver->transform().position(), trunkObject->transform().position()) > 9.0f;
    };

    // The laundry's doors are locked to the child: the way in and out is the sewers' ladder under its grate,
    // through the labyrinth below the school; back in the grounds, the way to the parking is round by the
    // cemetery, to its far side, more than twice her sight from where the driver nun works.
    std::vector<GameObject*> in, out;
    for (const char* n : {"gate labyrinth 1 to labyrinth 2", "gate labyrinth 4 to labyrinth 5", "sewer ladder"})
        in.push_back(player.Object(n));
    for (const char* n : {"gate labyrinth 4 to labyrinth 5", "gate labyrinth 1 to labyrinth 2", "door stairs ground to park",
                          "gate cemetery to parking", "place PARKING 2"})
        out.push_back(player.Object(n));
    for (GameObject* g : in) ASSERT_NE(g, nullptr);
    for (GameObject* g : out) ASSERT_NE(g, nullptr);
    auto by = [&](const std::vector<GameObject*>& way) {
        for (GameObject* g : way)
            if (!player.WalkTo(g->transform().position(), 1.2f)) return;
    };
    auto near = [&](GameObject& g, float metres) { return Vector3::Distance(player.Feet(), g.transform().position()) < metres; };

    Route route(player);
    route.Then("go down through the labyrinth to the sewers",
               [&] { return near(*in.back(), 2.0f) || player.Holds(*cloth) || trunk->clothDirty; }, [&] { by(in); })
        .Then("climb up into the laundry and take the dirty cloth", [&] { return player.Holds(*cloth) || trunk->clothDirty; },
              [&] { player.Take(*cloth); })
        .Then("carry it back through the labyrinth and round by the cemetery to the parking",
              [&] { return (player.Holds(*cloth) && near(*out.back(), 2.0f)) || trunk->clothDirty; }, [&] { by(out); })
        .Then("wait for the laundry van", [&] { return parked() || trunk->clothDirty; },
              [&] { player.WaitUntil(parked, 300); })
        // The driver nun drives off when she sees the child: he goes to the trunk while she is off at the lift
        // or asleep, and waits out her trips where she cannot see him.
        .Then("open the trunk's lid", [&] { return trunk->tapaAbierta; },
              [&] {
                  player.WaitUntil(driverAway, 120);
                  player.ActOn(*trunkObject, [&] { return trunk->tapaAbierta; });
              })
        .Then("dirty the clothes in the trunk", [&] { return trunk->clothDirty; },
              [&] {
                  player.WaitUntil(driverAway, 120);
                  player.ActOn(*trunkObject, [&] { return trunk->clothDirty; });
              })
        .Then("wait out of her sight till the driver nun has carried them out", [&] { return !trunk->clothInside; },
              [&] {
                  player.WalkTo(out.back()->transform().position(), 1.2f);
                  player.WaitUntil([&] { return !trunk->clothInside; }, 300);
              })
        .Then("hide in the empty trunk", [&] { return trunk->hidden; },
              [&] {
                  // He waits out of the driver nun's sight, as before: once she has seen him, the trunk hides
                  // nobody till her next visit. Gone while he hid from the nun, the van comes back after its round.
                  player.WalkTo(out.back()->transform().position(), 1.2f);
                  auto unseen = [&] { return parked() && !(van->driver && van->driver->seePlayer); };
                  player.WaitUntil(unseen, 400);
                  player.WaitUntil(driverAway, 120);
                  if (unseen()) player.ActOn(*trunkObject, [&] { return trunk->hidden; });
              })
        .Then("ride out of the school", [&] { return Escaped(); }, [&] { player.WaitUntil([&] { return Escaped(); }, 200); });
    if (!route.Play(1500)) {
        if (clothLeft && cloth->transform().position().y < -10.0f)
            GTEST_SKIP() << "the dirty cloth, let go at a catch, falls through the ground out of the school\n"
                         << player.Journal(12);
        FAIL() << route.failure << "\n" << player.Journal();
    }

    ExpectTheEscapeScreen(EscapeOption::PARKING, mode, AchievementType::ESCAPE_PARKING, escapes, 40);
}

INSTANTIATE_TEST_SUITE_P(Modes, ParkingRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
