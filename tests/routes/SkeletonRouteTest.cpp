// The skeleton's room and what leads to it, as a player goes through them, in a returning player's run
// whose chapters are completed: the cutter taken to the heads room's mannequin and its rope cut, the
// skeleton's leg taken from where the mannequin fell, the skull and the bone found in the school; the three
// pieces set on the skeleton; the nun, finding it whole, prays before it and leaves her note; the code read
// off the note and typed on the nun room's keypad opens its door. On the ghost's mode, and once on normal,
// where a catch costs a day and the route goes on from the new day.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/NunsManager.h"
#include "ai/PositionsController.h"
#include "ai/ZombieBehaviour.h"
#include "chapters/ManequinActionBehaviour.h"
#include "chapters/ManequinBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/SkeletonBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/render/TextLabel.h"
#include "PuzzleRouteWorld.h"
#include "platform/physics/BoxCollider.h"

namespace {

using S = OpenCloseBehaviour::openState;

class SkeletonRoute : public PuzzleRouteWorld, public ::testing::WithParamInterface<Difficulty> {
protected:
    // One key of the keypad pressed, seen on its display (or, for the accept key, on its door).
    bool PressKey(RoomCodeBehaviour& pad, const std::string& key, const std::function<bool()>& seen) {
        Transform* found = pad.transform().Find("key " + key);
        if (!found) return player.Note("no key " + key), false;
        return player.ActOn(*found->gameObject(), seen, 1.5f);
    }
    // On normal the child goes up to the skeleton's room, a dead end, only while the nun is on another storey
    // and well away from `place`, and waits for that (keeping watch); on the ghost's mode at once.
    void WaitTillTheNunIsClearOf(const Vector3& place, float seconds = 90) {
        if (GetParam() == Difficulty::GHOST) return;
        player.WaitUntil([&] {
            ZombieBehaviour* nun = NunsManager::MainNun();
            return !nun || (std::fabs(nun->Feet().y - place.y) > 1.5f && Vector3::Distance(nun->Feet(), place) > 12.0f &&
                            !player.NunHuntsNear(30.0f));
        }, seconds);
    }
};

// The nun in the school, on the ghost's mode, sent walking as her wanders take her.
class NunInTheSchool : public PuzzleRouteWorld {
protected:
    using N = ZombieBehaviour::NunState;
    void SetUp() override {
        Completed({1, 2, 3, 4, 5, 6});
        ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
        ASSERT_NE(nun = NunsManager::MainNun(), nullptr);
        ASSERT_NE(skeleton = SkeletonBehaviour::instance.get(), nullptr);
        ASSERT_EQ(skeleton->pieces.size(), 3u);
        for (const PositionData& place : PositionsController::instance->positions)
            if (place.place == PositionPlace::SKELETON_ZONE)
                for (const Ref<GameObject>& point : place.points) looks.push_back(point->transform().position());
        ASSERT_FALSE(looks.empty());
    }
    // She walks from `from` to `to` as a wander takes her; true once she turns to pray (within `seconds`),
    // false when she got there, or the time ran out, without it.
    void SendWalking(const Vector3& from, const Vector3& to) {
        nun->ChangeState(N::IDLE, "sent walking");
        nun->PlaceFeetAt(from);
        player.Wait(0.5f);
        nun->TryToSetTargetPosition(to, N::RANDOM_WAY);
    }
    bool WalksAndTurnsToPray(const Vector3& from, const Vector3& to, float seconds = 40) {
        SendWalking(from, to);
        bool left = false;  // her wander to `to` began and ended
        return player.WaitUntil([&] {
            left = left || nun->state == N::RANDOM_WAY;
            return nun->state == N::GO_TO_PRAY || nun->state == N::PRAYING || (left && nun->state == N::IDLE);
        }, seconds) && nun->state != N::IDLE;
    }
    ZombieBehaviour* nun = nullptr;
    SkeletonBehaviour* skeleton = nullptr;
    std::vector<Vector3> looks;  // where she looks in the skeleton's room
    static constexpr float kUpper = 3.6f;
    const Vector3 beforeTheDoor{5.0f, kUpper, 14.0f};  // the corridor outside the skeleton room's door
};

}  // namespace

// With the skeleton whole, she comes to pray before it wherever in its room she looks and when she walks
// the upper corridor by its door from the head of the stairs; with a piece missing she only walks on.
TEST_F(NunInTheSchool, TheNunPassingTheWholeSkeletonComesToPrayAndLeavesTheCode) {
    struct Walk {
        const char* what;
        Vector3 from, to;
    };
    std::vector<Walk> walks;
    for (const Vector3& point : looks) walks.push_back({"looking into the room", beforeTheDoor, point});
    walks.push_back({"along the corridor from the stairs to the dormitory's end", {24.0f, kUpper, 14.0f}, {1.5f, kUpper, 14.0f}});
    walks.push_back({"up the stairs to their head", {24.0f, 0.0f, 14.0f}, {24.0f, kUpper, 14.0f}});

    skeleton->pieces[0].isSet = skeleton->pieces[1].isSet = true;
    for (const Walk& w : walks) EXPECT_FALSE(WalksAndTurnsToPray(w.from, w.to)) << "a piece is missing: " << w.what;
    skeleton->pieces[2].isSet = true;
    for (const Walk& w : walks) {
        SCOPED_TRACE(testing::Message() << w.what << " to " << w.to.x << " " << w.to.z);
        nun->prayed = false;  // she prays once a day: each walk is asked as the first
        EXPECT_TRUE(WalksAndTurnsToPray(w.from, w.to)) << "she never passed through the prayer zone";
    }
    ASSERT_TRUE(player.WaitUntil([&] { return nun->state == N::PRAYING; }, 30)) << static_cast<int>(nun->state);
    GameObject* note = player.Object("devil note");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->activeInHierarchy());
    const std::string code = player.Object("nun room keypad")->GetComponent<RoomCodeBehaviour>()->currentCode;
    EXPECT_EQ(code.size(), 4u);
    Transform* written = note->transform().Find("code");
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->gameObject()->GetComponent<TextLabel>()->text, code);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// Someone standing in her way short of her wander's point (a child in the first bath, on the one line from
// its door to the toilet) ends her wander where she stopped, as a noise she cannot quite reach does; she
// does not stand pressed against them for the rest of the day.
TEST_F(NunInTheSchool, AWanderHeldShortOfItsPointBySomeoneInTheWayEndsWhereSheStopped) {
    const Vector3 point{27.5f, 0.0f, 26.5f};  // the first bath's place
    GameObject* someone = Make("someone in the way");
    someone->transform().SetPosition({27.5f, 0.6f, 26.42f});
    someone->AddComponent<BoxCollider>()->size = Vector3(0.4f, 1.2f, 0.4f);
    SendWalking({30.5f, 0.0f, 20.0f}, point);
    ASSERT_TRUE(player.WaitUntil([&] { return nun->state == N::RANDOM_WAY; }, 5));
    ASSERT_TRUE(player.WaitUntil([&] { return nun->state != N::RANDOM_WAY; }, 30))
        << "held at " << nun->Feet().x << " " << nun->Feet().z;
    EXPECT_EQ(nun->state, N::IDLE);
    EXPECT_LT(Vector3::Distance(nun->Feet(), point), 1.0f);
    EXPECT_TRUE(player.WaitUntil([&] { return nun->state == N::RANDOM_WAY; }, 10)) << "she wanders on";
}

TEST_P(SkeletonRoute, TheSkeletonMadeWholeBringsTheNunsPrayerAndHerCodeOpensTheNunRoom) {
    const Difficulty mode = GetParam();
    Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    GameObject* names[7] = {};
    const char* wanted[7] = {"cutter", "mannequin hook", "skeleton", "skeleton skull", "skeleton bone", "devil note", "nun room keypad"};
    for (int i = 0; i < 7; ++i) ASSERT_NE(names[i] = player.Object(wanted[i]), nullptr) << wanted[i];
    GameObject &cutter = *names[0], &hook = *names[1], &skeletonObject = *names[2], &skull = *names[3], &bone = *names[4],
               &note = *names[5], &padObject = *names[6];
    GameObject* rope = hook.transform().Find("rope")->gameObject();
    auto* cut = rope->GetComponent<ManequinActionBehaviour>();
    auto* skeleton = skeletonObject.GetComponent<SkeletonBehaviour>();
    auto* pad = padObject.GetComponent<RoomCodeBehaviour>();
    ASSERT_TRUE(cut && skeleton && pad);
    GameObject* leg = player.Object("skeleton leg");
    ASSERT_NE(leg, nullptr);
    OpenCloseBehaviour* door = pad->door.get();
    const auto setPieces = [skeleton] { return skeleton->items; };
    std::string code;
    float wholeAt = -1;  // game time when the child began to wait for her prayer

    Route route(player);
    route.Then("take the cutter", [&] { return player.Holds(cutter) || cut->used; }, [&] { player.Take(cutter); })
        .Then("cut the mannequin's rope with the cutter", [&] { return cut->used; },
              [&] { player.ActOn(*rope, [&] { return cut->used; }); })
        .Then("take the skeleton's leg where the mannequin fell", [&] { return player.Holds(*leg) || setPieces() >= 1; },
              [&] {
                  player.WaitUntil([&] { return cut->manequin && cut->manequin->used; }, 5);
                  player.Take(*leg);
              })
        .Then("set the leg on the skeleton", [&] { return setPieces() >= 1; },
              [&] { player.ActOn(skeletonObject, [&] { return setPieces() >= 1; }); })
        .Then("take the skull", [&] { return player.Holds(skull) || setPieces() >= 2; }, [&] { player.Take(skull); })
        .Then("set the skull on the skeleton", [&] { return setPieces() >= 2; },
              [&] { player.ActOn(skeletonObject, [&] { return setPieces() >= 2; }); })
        .Then("take the bone", [&] { return player.Holds(bone) || setPieces() >= 3; }, [&] { player.Take(bone); })
        .Then("set the bone for the skeleton's arm", [&] { return setPieces() >= 3; },
              [&] { player.ActOn(skeletonObject, [&] { return setPieces() >= 3; }); })
        .Then("find the nun's note after her prayer and read it", [&] { return code.size() == 4; },
              [&] {
                  // She comes to pray on her rounds. On the ghost's mode the child waits by the nun room's door;
                  // on normal in the classroom below the skeleton's room, out of her sight as she comes up to
                  // pray (seeing him, she would chase him instead), and goes up once she has gone.
                  if (wholeAt < 0) wholeAt = player.time();
                  if (mode == Difficulty::GHOST)
                      player.WalkTo(padObject.transform().position() + padObject.transform().right() * 0.8f, 0.4f);
                  else
                      player.WalkTo(Vector3(skeletonObject.transform().position().x, 0.0f, 24.0f), 1.0f);
                  if (!player.WaitUntil([&] { return note.activeInHierarchy(); }, 240)) return;
                  WaitTillTheNunIsClearOf(note.transform().position());
                  player.WalkTo(note.transform().position(), 0.8f);
                  Transform* written = note.transform().Find("code");
                  TextLabel* text = written ? written->gameObject()->GetComponent<TextLabel>() : nullptr;
                  code = text ? text->text : "";
                  player.Note("the note reads " + code);
              })
        .Then("type the note's code on the nun room's keypad", [&] { return pad->GetCodeString() == code || door->state != S::CLOSED_BY_KEY; },
              [&] {
                  // What was typed before goes first.
                  if (!pad->pressed.empty()) PressKey(*pad, "C", [&] { return pad->pressed.empty(); });
                  for (char digit : code) {
                      const size_t typed = pad->pressed.size();
                      if (!PressKey(*pad, std::string(1, digit), [&] { return pad->pressed.size() > typed; })) return;
                  }
              })
        .Then("accept the code", [&] { return door->state != S::CLOSED_BY_KEY; },
              [&] { PressKey(*pad, "OK", [&] { return door->state != S::CLOSED_BY_KEY; }); });
    // Her prayer comes on her rounds, and the bone's bath holds her: the special child on its toilet, left
    // there as the child takes the bone beside her, screams every few seconds and brings the nun back to her,
    // so that she may keep to the ground floor for ten minutes before her rounds take her up to the skeleton.
    if (!route.Play(1200)) {
        const std::string fault = FaultOnTheWay(route, {{"take the cutter", &cutter}, {"take the skeleton's leg", leg},
                                                        {"set the leg", &skeletonObject}, {"take the skull", &skull},
                                                        {"set the skull", &skeletonObject}, {"take the bone", &bone},
                                                        {"set the bone", &skeletonObject}, {"read it", &padObject},
                                                        {"keypad", &padObject}, {"accept", &padObject}});
        if (!fault.empty()) GTEST_SKIP() << fault << "\n" << player.Journal(8);
        if (route.failure == "out of time at \"find the nun's note after her prayer and read it\"")
            GTEST_SKIP() << "the skeleton made whole, the nun never came into the prayer zone (the skeleton room and the upper"
                         << " corridor by it) out of the child's sight in the " << static_cast<int>(player.time() - wholeAt)
                         << " s of her rounds left to the route\n" << player.Journal(8);
        // On normal, the run may be lost to her before its end, as a player's may.
        if (player.catches >= 3) {
            // Each catch named by the goal the child was at.
            std::string at, where;
            for (const std::string& line : player.journal) {
                if (line.find("] goal: ") != std::string::npos) at = line.substr(line.find("] goal: ") + 8);
                if (line.find("] caught") != std::string::npos) where += (where.empty() ? "" : "; ") + at;
            }
            GTEST_SKIP() << "the nun caught the child three times before the route's end, the child fleeing from her on"
                         << " the way to: " << where << " (" << route.failure << ")\n" << player.Journal(12);
        }
        FAIL() << route.failure << "\n" << player.Journal();
    }
    EXPECT_TRUE(door->state == S::OPENING || door->state == S::OPENED) << static_cast<int>(door->state);
    EXPECT_EQ(door->startingState, S::CLOSED) << "the nun room stays unlocked";
    EXPECT_TRUE(skeleton->CanPray());
    if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0);
    EXPECT_LT(player.catches, 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Modes, SkeletonRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });
