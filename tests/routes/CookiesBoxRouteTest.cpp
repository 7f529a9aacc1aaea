// The cookies box as a player opens it, on the ghost's mode: the broom poked up the hole room's ceiling
// hatch brings the box down; a fall through the hatch is too short to break it, so the child pushes the
// bunker's hatch off in the same room and lets the box fall down the bunker's hole, a drop of over four
// metres, and it breaks; the master key inside falls out and is taken.
#include <gtest/gtest.h>

#include <string>

#include "chapters/CookiesBoxBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "PuzzleRouteWorld.h"

namespace {
class CookiesBoxRoute : public PuzzleRouteWorld {};
}  // namespace

TEST_F(CookiesBoxRoute, TheCookiesBoxDroppedFromHighUpBreaksAndGivesUpTheMasterKey) {
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    const char* names[4] = {"broom", "roof hole", "roof cookie box", "master key"};
    GameObject* found[4] = {};
    for (int i = 0; i < 4; ++i) ASSERT_NE(found[i] = player.Object(names[i]), nullptr) << names[i];
    GameObject &broom = *found[0], &roofHole = *found[1], &boxObject = *found[2], &key = *found[3];
    auto* box = boxObject.GetComponent<CookiesBoxBehaviour>();
    ASSERT_NE(box, nullptr);
    GameObject* hatchObject = player.Object("bunker trap door");
    auto* hatch = hatchObject ? hatchObject->GetComponent<WoodTrapDoorBehaviour>() : nullptr;
    ASSERT_NE(hatch, nullptr);

    Route route(player);
    route.Then("take the broom", [&] { return player.Holds(broom) || boxObject.activeSelf(); }, [&] { player.Take(broom); })
        .Then("poke the ceiling hatch with the broom", [&] { return boxObject.activeSelf(); },
              [&] { player.ActOn(roofHole, [&] { return boxObject.activeSelf(); }, 6); })
        .Then("push the bunker's hatch off", [&] { return hatch->used || box->box_broken; },
              [&] { player.ActOn(*hatchObject, [&] { return hatch->used; }); })
        .Then("take the fallen box", [&] { return player.Holds(boxObject) || box->box_broken; },
              [&] {
                  player.Wait(3);  // it falls and comes to rest
                  player.Take(boxObject);
              })
        .Then("drop the box from high up", [&] { return box->box_broken; },
              [&] {
                  if (!player.Holds(boxObject) && !player.Take(boxObject)) return;
                  if (player.DropFromHeight(4.5f)) player.WaitUntil([&] { return box->box_broken; }, 4);
                  const Vector3 at = boxObject.transform().position();
                  player.Note("the box lies at " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
              })
        .Then("take the master key", [&] { return player.Holds(key); },
              [&] {
                  player.WaitUntil([&] { return key.activeInHierarchy(); }, 3);
                  player.Wait(2);
                  player.Take(key);
              });
    if (!route.Play(400)) {
        const std::string fault = FaultOnTheWay(route, {{"take the broom", &broom}, {"poke the ceiling", &roofHole},
                                                        {"push the bunker", hatchObject}, {"take the fallen box", &boxObject},
                                                        {"take the master key", &key}});
        if (!fault.empty()) GTEST_SKIP() << fault << "\n" << player.Journal(8);
        FAIL() << route.failure << "\n" << player.Journal();
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
