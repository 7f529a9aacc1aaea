// The kitchen's crafting lift and the heads room's piñatas as a player goes through them, on the ghost's
// mode, in a returning player's run whose chapters taught the lift its recipes: the board pushed off the
// lift's shutter and the shutter raised, the explosive doll's three parts and one thing more thrown into
// the cage, a load that repairs the broken lift and rides it down and back at once; the doll comes up
// crafted, is carried under a piñata and set off, and its blast bursts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chapters/PinatasController.h"
#include "level/ElevatorBehaviour.h"
#include "level/ElevatorCageTrigger.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/FastHide.h"
#include "player/PlayerController.h"
#include "player/PlayersManager.h"
#include "player/TakeableObject.h"
#include "PuzzleRouteWorld.h"
#include "screens/GameUIController.h"

namespace {

using S = OpenCloseBehaviour::openState;

// Played to the crafted doll in the hand, or on to its blast under a piñata.
class CraftingLiftRoute : public PuzzleRouteWorld, public ::testing::WithParamInterface<bool> {
protected:
    bool InCage(int id) const {
        const std::vector<int> ids = ElevatorCageTrigger::instance->ItemIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // The nearest loose thing the child can reach that the cage counts and no recipe uses.
    GameObject* NearestLooseThing() const {
        GameObject* best = nullptr;
        float bestDistance = 1e9f;
        for (TakeableObject* item : GameObject::FindObjectsOfType<TakeableObject>()) {
            const int id = item->id;
            const bool recipe = (id >= 500 && id <= 502) || id == 1000 || id == 333 || id == 444 || id == 666 || id == 777 ||
                                (id >= 4000 && id <= 4011) || (id >= 101 && id <= 103) || id == ElevatorCageTrigger::kIgnored;
            // Held fast by something (a collider off) is not loose.
            if (recipe || !item->gameObject()->activeInHierarchy() || item->weight <= 0 || !item->col || !item->col->enabled())
                continue;
            const float d = Vector3::Distance(item->transform().position(), ElevatorBehaviour::instance->transform().position());
            Vector3 feet;
            if (d < bestDistance && player.StandingPointFor(item->transform().position(), feet)) {
                bestDistance = d;
                best = item->gameObject();
            }
        }
        return best;
    }
    static FastHide* NearestHidingSpot(const Vector3& near) {
        FastHide* best = nullptr;
        for (FastHide* spot : GameObject::FindObjectsOfType<FastHide>())
            if (!best || Vector3::Distance(spot->transform().position(), near) <
                             Vector3::Distance(best->transform().position(), near))
                best = spot;
        return best;
    }
    int Burst() const {
        int n = 0;
        for (const Pinata& p : PinatasController::instance->pinatas) n += p.exploded;
        return n;
    }
};

}  // namespace

TEST_P(CraftingLiftRoute, ALoadedLiftCraftsTheExplosiveDollWhoseBlastBurstsAPinata) {
    Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    ElevatorBehaviour* lift = ElevatorBehaviour::instance;
    ElevatorCageTrigger* cage = ElevatorCageTrigger::instance;
    ASSERT_TRUE(lift && cage && PinatasController::instance);
    ASSERT_TRUE(cage->dollRecipeSet) << "the doll's chapter taught its recipe";
    const char* wanted[] = {"lift board", "lift shutter", "lift button", "doll body", "doll fuse", "doll battery",
                            "explosive doll"};
    GameObject* found[7] = {};
    for (int i = 0; i < 7; ++i) ASSERT_NE(found[i] = player.Object(wanted[i]), nullptr) << wanted[i];
    GameObject &board = *found[0], &shutterObject = *found[1], &button = *found[2], &doll = *found[6];
    auto* shutter = shutterObject.GetComponent<OpenCloseBehaviour>();
    ASSERT_NE(shutter, nullptr);
    const Vector3 cageMiddle = cage->transform().position() + Vector3(0, 0.4f, 0);
    const Vector3 beforeTheLift = lift->transform().position() + Vector3(0, 0, 1.5f);
    const auto shutterUp = [shutter] { return shutter->state == S::OPENING || shutter->state == S::OPENED; };
    std::vector<std::pair<std::string, GameObject*>> things = {{"push the board", &board}, {"raise the lift", &shutterObject},
                                                               {"call the lift", &button}, {"take the crafted", &doll}};

    // Before the lift's opening, looking into the cage, the held thing let go.
    const auto ThrowIntoTheCage = [&] {
        player.WalkTo(beforeTheLift, 0.3f);
        const bool looks = player.LookAt(cageMiddle);
        player.Note(looks ? "looks into the cage" : "cannot look into the cage");
        player.Drop();
    };
    Route route(player);
    route.Then("push the board off the lift's shutter",
               [&] { return !board.GetComponent<Rigidbody>()->isKinematic || shutterUp(); },
               [&] { player.ActOn(board, [&] { return !board.GetComponent<Rigidbody>()->isKinematic; }); })
        .Then("raise the lift's shutter", shutterUp, [&] {
            player.Wait(1.5f);  // the board falls out of the way
            player.ActOn(shutterObject, shutterUp);
        })
        ;
    for (int i = 3; i < 6; ++i) {
        GameObject& part = *found[i];
        const int id = part.GetComponent<TouchableElement>()->id;
        things.push_back({"take the " + part.name, &part});
        route.Then("take the " + part.name, [&, id] { return player.Holds(part) || InCage(id); }, [&] { player.Take(part); })
            .Then("throw the " + part.name + " into the cage", [&, id] { return InCage(id); },
                  [&, id] {
                      if (!player.Holds(part) && !player.Take(part)) return;
                      ThrowIntoTheCage();
                      player.WaitUntil([&, id] { return InCage(id); }, 2);
                      const Vector3 at = part.transform().position();
                      player.Note("it lies at " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
                  });
    }
    // Three parts weigh 1.5: one more thing of the kitchen's thrown in brings the load to the 2 that works the
    // broken lift, and it rides at once.
    GameObject* extra = nullptr;
    route.Then("load the cage to the lift's working weight", [&] { return lift->works; },
               [&] {
                   if (!extra || !extra->activeInHierarchy()) extra = NearestLooseThing();
                   if (!extra) return;
                   things.push_back({"load the cage", extra});
                   player.Note("one more thing: " + extra->name);
                   if (!player.Holds(*extra) && !player.Take(*extra)) return;
                   ThrowIntoTheCage();
                   player.WaitUntil([&] { return lift->works; }, 2);
               });
    route.Then("call the lift with the doll's parts in it", [&] { return lift->busy || doll.activeInHierarchy(); },
               [&] { player.ActOn(button, [&] { return lift->busy; }); })
        .Then("take the crafted doll from the cage", [&] { return player.Holds(doll); },
              [&] {
                  player.WaitUntil([&] { return !lift->busy; }, 40);
                  player.Take(doll);
              });
    if (!route.Play(400)) {
        const std::string fault = FaultOnTheWay(route, things);
        if (!fault.empty()) GTEST_SKIP() << fault << "\n" << player.Journal(8);
        FAIL() << route.failure << "\n" << player.Journal();
    }
    EXPECT_FALSE(InCage(ElevatorCageTrigger::kDollBody)) << "the doll's parts are used up";
    EXPECT_TRUE(lift->works);
    EXPECT_TRUE(player.Holds(doll));
    if (!GetParam()) {
        EXPECT_TRUE(Errors().empty()) << Errors().front();
        return;
    }

    // The doll walks only for a child in hiding: from the hiding spot nearest the piñata he sets it walking,
    // drives it under the piñata and sets it off.
    const std::vector<Pinata>& pinatas = PinatasController::instance->pinatas;
    Route blast(player);
    blast.Then("set the doll off under a pinata", [&] { return Burst() >= 1; }, [&] {
        const Vector3 at = pinatas.front().pinata->transform().position();
        if (!player.Holds(doll) && !player.Take(doll)) return;
        FastHide* spot = NearestHidingSpot(at);
        if (!spot) return player.Note("no hiding spot near the pinata");
        PlayerController* child = player.child();
        // The way there first, its doors opened for the doll, which opens none.
        player.WalkTo(at, 0.5f);
        player.WalkTo(spot->transform().position(), 0.3f);
        if (!player.WaitUntil([&] { return child->currentHide.get() == spot; }, 1)) return player.Note("not at the spot");
        player.Tap(KeyCode::F);
        if (!player.WaitUntil([&] { return child->isHidden; }, 1.5f)) return player.Note("could not hide");
        player.Wait(0.5f);
        player.Tap(KeyCode::G);  // the doll down and on its way
        if (!player.WaitUntil([] { return PlayersManager::Current() != PlayersManager::instance->GetChild(); }, 2))
            return player.Note("the doll did not start");
        auto where = [](const Vector3& v) { return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z); };
        player.Note("hid at " + spot->gameObject()->name + ", the doll walks from " + where(PlayersManager::Current()->transform().position()));
        const bool driven = player.DriveTo(at, 0.6f, 50);
        player.Note(std::string(driven ? "drove" : "could not drive") + " the doll to " + where(PlayersManager::Current()->transform().position()) + " under " + where(at));
        player.Tap(KeyCode::B);  // and off
        player.WaitUntil([&] { return Burst() >= 1; }, 2);
    });
    ASSERT_TRUE(blast.Play(200)) << "the explosive doll, set walking from the hiding spot nearest the pinatas, was not "
                                    "driven under one: " << blast.failure << "\n" << player.Journal(8);
    EXPECT_TRUE(pinatas.front().pinata_broken->activeSelf()) << "its broken shell shows";
    EXPECT_FALSE(doll.activeInHierarchy() && player.Holds(doll)) << "the doll is spent";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Ends, CraftingLiftRoute, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ToThePinata" : "ToTheCraftedDoll"; });
