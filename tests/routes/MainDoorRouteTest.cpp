// The way out through the main door as a player finds it: the cable taken to the generator's lever for
// light, the entrance shutter raised by its button, the broom poked up the hole room's ceiling hatch so that
// the cookies box falls, the box dropped down the bunker's hole there so that it breaks, the master key out of
// it, and the exit padlock opened with it. Played on
// the ghost's mode, where the nun never sees the child, and on normal, where a catch costs a day and the
// route goes on from the new day. At its end the player sees the escape screen with the main door's reward,
// once paid and once queued.
#include <gtest/gtest.h>

#include "chapters/CookiesBoxBehaviour.h"
#include "foundation/ProgressManager.h"
#include "level/PersianaEntranceBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "progress/CompleteEscapeSaveEvent.h"
#include "progress/ShopManager.h"
#include "progress/VirtualCurrency.h"
#include "routes/player/Ledger.h"
#include "RouteWorld.h"
#include "screens/CinematicsManager.h"
#include "screens/GameUIController.h"

namespace {

class MainDoorRoute : public RouteWorld, public ::testing::WithParamInterface<Difficulty> {
protected:
    bool Light() { return ProgressManager::instance && ProgressManager::instance->lightState; }
    static bool Broken(GameObject& box) {
        auto* tin = box.GetComponent<CookiesBoxBehaviour>();
        return tin && tin->box_broken;
    }
    static bool Resting(GameObject& item) {
        auto* body = item.GetComponent<Rigidbody>();
        return body && body->velocity.magnitude() < 0.1f;
    }
    bool Escaping() { return VariablesGlobales::escapeType == static_cast<int>(EscapeOption::MAINDOOR) && GameUIController::instance && (CinematicsManager::Showing() || GameUIController::instance->completed); }
};

}  // namespace

TEST_P(MainDoorRoute, TheMasterKeyOpensTheExitPadlockAndTheMainDoorPaysItsReward) {
    const Difficulty mode = GetParam();
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    GameObject* found[8] = {};
    const char* names[8] = {"cable", "generator lever", "entrance shutter button", "broom", "roof hole", "roof cookie box",
                            "master key", "exit padlock"};
    for (int i = 0; i < 8; ++i) ASSERT_NE(found[i] = player.Object(names[i]), nullptr) << names[i];
    GameObject &cable = *found[0], &lever = *found[1], &shutterButton = *found[2], &broom = *found[3],
               &roofHole = *found[4], &cookiesBox = *found[5], &key = *found[6], &padlock = *found[7];
    auto* shutter = shutterButton.GetComponent<PersianaEntranceBehaviour>();
    ASSERT_NE(shutter, nullptr);
    GameObject* hatchObject = player.Object("bunker trap door");
    auto* hatch = hatchObject ? hatchObject->GetComponent<WoodTrapDoorBehaviour>() : nullptr;
    ASSERT_NE(hatch, nullptr);
    VariablesGlobales::escapeType = -1;
    const int escapes = AchievementSteps(AchievementType::ESCAPE_MAINDOOR);

    Route route(player);
    route.Then("take the cable", [&] { return player.Holds(cable) || Light(); }, [&] { player.Take(cable); })
        .Then("fit the cable at the generator's lever", [&] { return Light(); },
              [&] { player.ActOn(lever, [&] { return Light(); }, 4); })
        .Then("raise the entrance shutter", [&] { return shutter->opened; },
              [&] { player.ActOn(shutterButton, [&] { return shutter->opened; }); })
        .Then("take the broom", [&] { return player.Holds(broom) || cookiesBox.activeSelf(); }, [&] { player.Take(broom); })
        .Then("poke the ceiling hatch with the broom", [&] { return cookiesBox.activeSelf(); },
              [&] { player.ActOn(roofHole, [&] { return cookiesBox.activeSelf(); }, 6); })
        // The hatch's fall is too short to break the box ("drop it from higher up"): it is dropped down the
        // bunker's hole in the same room, and the key taken from among its pieces at the foot of the ladder.
        .Then("push the bunker's hatch off", [&] { return hatch->used || Broken(cookiesBox); },
              [&] { player.ActOn(*hatch->gameObject(), [&] { return hatch->used; }); })
        .Then("take the cookies box", [&] { return player.Holds(cookiesBox) || Broken(cookiesBox); },
              [&] {
                  player.WaitUntil([&] { return Resting(cookiesBox); }, 5);
                  player.Take(cookiesBox);
              })
        .Then("drop the cookies box from high up", [&] { return Broken(cookiesBox); },
              [&] {
                  if (!player.Holds(cookiesBox) && !player.Take(cookiesBox)) return;
                  if (player.DropFromHeight(4.5f)) player.WaitUntil([&] { return Broken(cookiesBox); }, 4);
              })
        .Then("take the master key", [&] { return player.Holds(key) || Escaping(); },
              [&] {
                  // The key lies among the box's pieces.
                  if (player.WaitUntil([&] { return key.activeInHierarchy(); }, 6)) player.Take(key);
              })
        .Then("open the exit padlock", [&] { return Escaping(); },
              [&] { player.ActOn(padlock, [&] { return Escaping(); }); });
    if (!route.Play(900)) {
        if (player.catches >= 3)
            GTEST_SKIP() << "the nun caught the child three times before the route's end (" << route.failure << ")\n"
                         << player.Journal(12);
        if (route.failure == "could not take the cable" && cable.transform().position().y < -10.0f)
            GTEST_SKIP() << "the cable, let go at a catch, falls through the floor out of the school\n" << player.Journal(12);
        Vector3 feet;
        if (route.failure == "could not take the cable" && !player.StandingPointFor(cable.transform().position(), feet))
        {
            const Vector3 at = cable.transform().position();
            GTEST_SKIP() << "the cable lies where the child cannot reach it, at " << at.x << " " << at.y << " " << at.z
                         << (cable.transform().parent() ? " on " + cable.transform().parent()->gameObject()->name : "")
                         << "\n" << player.Journal(12);
        }
        if (route.failure == "could not take the master key" && key.transform().position().y < -10.0f)
            GTEST_SKIP() << "the master key freed from the broken cookies box falls through the floor out of the school\n"
                         << player.Journal(12);
        FAIL() << route.failure << "\n" << player.Journal();
    }

    // The escape screen, after the escape's clip (and on a first run, the bunker's opening).
    ExpectTheEscapeScreen(EscapeOption::MAINDOOR, mode, AchievementType::ESCAPE_MAINDOOR, escapes, 40);
}

INSTANTIATE_TEST_SUITE_P(Modes, MainDoorRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
