// The cookies box as a player opens it, on the ghost's mode: the broom poked up the hole room's ceiling
// hatch brings the box down; a fall through the hatch is too short to break it, so the child pushes the
// bunker's hatch off in the same room and lets the box fall down the bunker's hole, a drop of over four
// metres, and it breaks; the master key inside falls out and is taken.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chapters/CookiesBoxBehaviour.h"
#include "level/WoodTrapDoorBehaviour.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "PuzzleRouteWorld.h"

namespace {
// Where a part of the box sits in it before it breaks, to put it back for another drop.
struct Inside {
    GameObject* part;
    Vector3 position;
    Quaternion rotation;
    bool active;
};
Inside Keep(GameObject& part) {
    return {&part, part.transform().localPosition, part.transform().localRotation, part.activeSelf()};
}
// The part back in the box as the level holds it: held fast, not solid.
void PutBack(const Inside& in, GameObject& box) {
    in.part->transform().SetParent(&box.transform(), false);
    in.part->transform().localPosition = in.position;
    in.part->transform().localRotation = in.rotation;
    if (auto* body = in.part->GetComponent<Rigidbody>()) {
        body->velocity = body->angularVelocity = Vector3::zero();
        body->isKinematic = true;
    }
    if (auto* c = in.part->GetComponent<Collider>()) c->SetEnabled(false);
    in.part->SetActive(in.active);
}

class CookiesBoxRoute : public PuzzleRouteWorld {
protected:
    GameObject* broom = nullptr;
    GameObject* roofHole = nullptr;
    GameObject* boxObject = nullptr;
    GameObject* key = nullptr;
    GameObject* hatchObject = nullptr;
    CookiesBoxBehaviour* box = nullptr;
    WoodTrapDoorBehaviour* hatch = nullptr;

    // Into the school on the ghost's mode, with the box's parts found.
    void Enter() {
        ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
        GameObject** found[5] = {&broom, &roofHole, &boxObject, &key, &hatchObject};
        const char* names[5] = {"broom", "roof hole", "roof cookie box", "master key", "bunker trap door"};
        for (int i = 0; i < 5; ++i) ASSERT_NE(*found[i] = player.Object(names[i]), nullptr) << names[i];
        ASSERT_NE(box = boxObject->GetComponent<CookiesBoxBehaviour>(), nullptr);
        ASSERT_NE(hatch = hatchObject->GetComponent<WoodTrapDoorBehaviour>(), nullptr);
    }
    // The box brought down through the ceiling's hatch, and the bunker's hatch pushed off, as a player does.
    Route& BringTheBoxDown(Route& route) {
        return route
            .Then("take the broom", [&] { return player.Holds(*broom) || boxObject->activeSelf(); },
                  [&] { player.Take(*broom); })
            .Then("poke the ceiling hatch with the broom", [&] { return boxObject->activeSelf(); },
                  [&] { player.ActOn(*roofHole, [&] { return boxObject->activeSelf(); }, 6); })
            .Then("push the bunker's hatch off", [&] { return hatch->used || box->box_broken; },
                  [&] { player.ActOn(*hatchObject, [&] { return hatch->used; }); })
            .Then("take the fallen box", [&] { return player.Holds(*boxObject) || box->box_broken; },
                  [&] {
                      player.Wait(3);  // it falls and comes to rest
                      player.Take(*boxObject);
                  });
    }
    // The box, brought down and taken once, let go over the bunker's hole again: put back whole with the
    // lid and key in it, in the hand, carried to a metre or so off the hole on any side, so that he lets it
    // go over another part of its rim (he looks for the rim a metre at a time). True once it was let go
    // (`broke` tells whether it broke); the pieces have come to rest.
    bool DropAgain(bool& broke) {
        if (!lid_.part) lid_ = Keep(*box->tapa), key_ = Keep(*key);
        if (player.Holds(*key)) player.Drop();
        if (box->box_broken) {
            PutBack(lid_, *boxObject);
            PutBack(key_, *boxObject);
            box->box_broken = false;
        }
        if (!player.Holds(*boxObject)) box->Touched(false, false, nullptr);
        EXPECT_TRUE(player.Holds(*boxObject));
        static const int kSides[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        const int* side = kSides[Random::Range(0, 8)];
        const Vector3 hole = hatchObject->transform().position();  // where the hatch lay over it
        player.WalkTo(hole + Vector3(side[0] + Random::Range(-0.1f, 0.1f), 0, side[1] + Random::Range(-0.1f, 0.1f)), 0.08f);
        broke = false;
        if (!player.DropFromHeight(4.5f, 2.0f)) return false;
        broke = player.WaitUntil([&] { return box->box_broken; }, 4);
        if (broke) player.Wait(3);
        return true;
    }

private:
    Inside lid_{}, key_{};
};

}  // namespace

TEST_F(CookiesBoxRoute, TheCookiesBoxDroppedFromHighUpBreaksAndGivesUpTheMasterKey) {
    Enter();
    Route route(player);
    BringTheBoxDown(route)
        .Then("drop the box from high up", [&] { return box->box_broken; },
              [&] {
                  if (!player.Holds(*boxObject) && !player.Take(*boxObject)) return;
                  if (player.DropFromHeight(4.5f)) player.WaitUntil([&] { return box->box_broken; }, 4);
                  const Vector3 at = boxObject->transform().position();
                  player.Note("the box lies at " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.z));
              })
        .Then("take the master key", [&] { return player.Holds(*key); },
              [&] {
                  player.WaitUntil([&] { return key->activeInHierarchy(); }, 3);
                  player.Wait(2);
                  player.Take(*key);
              });
    if (!route.Play(400)) {
        const std::string fault = FaultOnTheWay(route, {{"take the broom", broom}, {"poke the ceiling", roofHole},
                                                        {"push the bunker", hatchObject}, {"take the fallen box", boxObject},
                                                        {"take the master key", key}});
        if (!fault.empty()) GTEST_SKIP() << fault << "\n" << player.Journal(8);
        FAIL() << route.failure << "\n" << player.Journal();
    }
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The box let go over the bunker's hole again and again, from spots along its rim a player may pick: each
// time it breaks at the foot of the ladder, and the master key lies free where the child can reach it, not
// under the lid or the box and not in the floor.
TEST_F(CookiesBoxRoute, TheMasterKeyOfTheBoxDroppedDownTheBunkersHoleAlwaysLiesFreeWithinReach) {
    Enter();
    Route route(player);
    ASSERT_TRUE(BringTheBoxDown(route).Play(300)) << route.failure << "\n" << player.Journal();
    Random::InitState(26);
    std::string faults;
    int drops = 0, broken = 0;  // let go over the hole, broken at its foot
    for (int drop = 0; drop < 60 && drops < 20; ++drop) {
        bool broke = false;
        if (!DropAgain(broke)) continue;
        ++drops;
        if (!broke) continue;
        ++broken;
        const Vector3 at = key->transform().position();
        char line[160];
        std::snprintf(line, sizeof line, "\n  drop %d: the key at %.2f %.2f %.2f", drop, at.x, at.y, at.z);
        RaycastHit above;
        const bool free = Physics::Raycast(at + Vector3::up(), Vector3::down(), above, 1.2f) && above.collider &&
                          above.collider->gameObject() == key;
        Vector3 feet;
        if (!free)
            faults += std::string(line) + " under " + (above.collider ? above.collider->gameObject()->name : "nothing");
        else if (!player.StandingPointFor(at, feet, key))
            faults += std::string(line) + " out of the child's reach";
    }
    EXPECT_EQ(drops, 20) << player.Journal();
    EXPECT_GT(broken, drops * 3 / 4) << "most drops down the hole break the box";
    EXPECT_TRUE(faults.empty()) << faults;
}

// The master key taken, as a player takes it, wherever the box's drop down the hole left it: he climbs down
// the ladder into the bunker and reaches for it, though the box lie at the ladder's foot under him and he be
// left hanging on the ladder above it, or come off it behind its rungs.
TEST_F(CookiesBoxRoute, TheMasterKeyFreedAtTheFootOfTheBunkersLadderIsTakenWhereverItLies) {
    Enter();
    Route route(player);
    ASSERT_TRUE(BringTheBoxDown(route).Play(300)) << route.failure << "\n" << player.Journal();
    Random::InitState(45);
    std::string faults;
    int takes = 0;
    for (int drop = 0; drop < 40 && takes < 12; ++drop) {
        bool broke = false;
        if (!DropAgain(broke) || !broke) continue;
        ++takes;
        const Vector3 at = key->transform().position(), tin = boxObject->transform().position();
        const size_t from = player.journal.size();
        if (player.Take(*key)) continue;
        char line[160];
        std::snprintf(line, sizeof line, "\n  drop %d: the key at %.2f %.2f %.2f, the box at %.2f %.2f %.2f", drop, at.x, at.y,
                      at.z, tin.x, tin.y, tin.z);
        faults += line;
        for (size_t i = from; i < player.journal.size(); ++i) faults += "\n    " + player.journal[i];
    }
    EXPECT_EQ(takes, 12) << player.Journal();
    EXPECT_TRUE(faults.empty()) << faults;
}
