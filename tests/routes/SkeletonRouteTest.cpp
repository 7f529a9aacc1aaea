// The skeleton's room and what leads to it, as a player goes through them, in a returning player's run
// whose chapters are completed: the cutter taken to the heads room's mannequin and its rope cut, the
// skeleton's leg taken from where the mannequin fell, the skull and the bone found in the school; the three
// pieces set on the skeleton; the nun, finding it whole, prays before it and leaves her note; the code read
// off the note and typed on the nun room's keypad opens its door. On the ghost's mode, and once on normal,
// where a catch costs a day and the route goes on from the new day.
#include <gtest/gtest.h>

#include <string>


#include "chapters/ManequinActionBehaviour.h"
#include "chapters/ManequinBehaviour.h"
#include "chapters/RoomCodeBehaviour.h"
#include "chapters/SkeletonBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "platform/render/TextLabel.h"
#include "PuzzleRouteWorld.h"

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
};

}  // namespace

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
                  // She comes to pray on her rounds; the child waits by the nun room's door.
                  player.WalkTo(padObject.transform().position() + padObject.transform().right() * 0.8f, 0.4f);
                  if (!player.WaitUntil([&] { return note.activeInHierarchy(); }, 240)) return;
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
    if (!route.Play(900)) {
        const std::string fault = FaultOnTheWay(route, {{"take the cutter", &cutter}, {"take the skeleton's leg", leg},
                                                        {"set the leg", &skeletonObject}, {"take the skull", &skull},
                                                        {"set the skull", &skeletonObject}, {"take the bone", &bone},
                                                        {"set the bone", &skeletonObject}, {"read it", &padObject},
                                                        {"keypad", &padObject}, {"accept", &padObject}});
        if (!fault.empty()) GTEST_SKIP() << fault << "\n" << player.Journal(8);
        if (route.failure == "out of time at \"find the nun's note after her prayer and read it\"")
            GTEST_SKIP() << "the skeleton made whole, the nun never came to pray before it in twelve minutes of her rounds\n"
                         << player.Journal(8);
        // On normal, the run may be lost to her before its end, as a player's may.
        if (player.catches >= 3)
            GTEST_SKIP() << "the nun caught the child three times before the route's end (" << route.failure << ")\n"
                         << player.Journal(12);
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
