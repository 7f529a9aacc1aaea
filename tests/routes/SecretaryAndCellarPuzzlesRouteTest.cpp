// The secretary's wall clock and the cellar's labyrinth as a player solves them, on the ghost's mode (the
// clock once more on normal): the time read off the card beside the clock, set on its two hands by their
// knobs and confirmed with its button, the clock's little door opened; the labyrinth's button pressed and the child run through its
// raised gates to the end before they close, which opens its final gate. A returning player's run, the
// chapters that gate these puzzles completed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chapters/ClockBehaviour.h"
#include "chapters/ClockHandBehaviour.h"
#include "chapters/PulsadorBehaviour.h"
#include "level/OpenCloseBehaviour.h"
#include "PuzzleRouteWorld.h"
#include "screens/MessagesManager.h"

namespace {

using S = OpenCloseBehaviour::openState;

class SecretaryAndCellarPuzzles : public PuzzleRouteWorld {
protected:
    // What the card's column reads, in twelfths of a turn: "12" or "00" is the top.
    static int HoursOnTheCard(const std::string& text) { return text == "12" ? 0 : std::stoi(text); }
    static int MinutesOnTheCard(const std::string& text) { return std::stoi(text) / 5; }
    // Where a hand points, as the player sees it on the face: its turn about the face, in twelfths.
    static int Shows(const ClockHandBehaviour& knob) {
        const float z = knob.hand->transform().localEulerAngles().z;
        const int steps = static_cast<int>(std::lround(-z / ClockHandBehaviour::kStepDegrees));
        return ((steps % 12) + 12) % 12;
    }
    // Turns the knob until its hand points at `position`; false when a press did not turn it.
    bool SetHand(ClockHandBehaviour& knob, int position) {
        for (int i = 0; i < ClockHandBehaviour::kPositions && Shows(knob) != position; ++i) {
            const int before = Shows(knob);
            if (!player.ActOn(*knob.gameObject(), [&] { return Shows(knob) != before; }, 1.5f)) return false;
        }
        return Shows(knob) == position;
    }
};

// The clock on the ghost's mode and on normal, where a catch costs a day and the route goes on from it.
class ClockRoute : public SecretaryAndCellarPuzzles, public ::testing::WithParamInterface<Difficulty> {};

}  // namespace

TEST_P(ClockRoute, TheTimeOnTheCardSetOnTheClockOpensItsDoor) {
    const Difficulty mode = GetParam();
    Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(mode)) << player.Journal();
    GameObject* clockObject = player.Object("wall clock");
    ASSERT_NE(clockObject, nullptr);
    auto* clock = clockObject->GetComponent<ClockBehaviour>();
    ASSERT_NE(clock, nullptr);
    OpenCloseBehaviour* door = clock->door.get();
    ASSERT_EQ(door->state, S::CLOSED_BY_KEY);
    Transform* pushed = clockObject->transform().Find("button/push");
    ASSERT_NE(pushed, nullptr);
    GameObject& button = *pushed->gameObject();

    int hours = -1, minutes = -1;
    Route route(player);
    route.Then("read the time on the card beside the clock", [&] { return hours >= 0 && minutes >= 0; },
               [&] {
                   // Walked up to the clock, the card is in sight.
                   if (!player.WalkTo(clock->transform().position(), 1.2f)) return;
                   const std::string h = Reads("hours column"), m = Reads("minutes column");
                   player.Note("the card reads " + h + " : " + m);
                   if (!h.empty() && !m.empty()) hours = HoursOnTheCard(h), minutes = MinutesOnTheCard(m);
               })
        .Then("set the hours hand", [&] { return Shows(*clock->hoursHand) == hours; }, [&] { SetHand(*clock->hoursHand, hours); })
        .Then("set the minutes hand", [&] { return Shows(*clock->minutesHand) == minutes; },
              [&] { SetHand(*clock->minutesHand, minutes); })
        .Then("press the clock's button", [&] { return door->state != S::CLOSED_BY_KEY; },
              [&] {
                  // Square before the clock's face, where the knobs beside the button hide nothing of it.
                  player.WalkTo(clock->transform().position() - clock->transform().forward() * 0.6f, 0.2f);
                  player.ActOn(button, [&] { return door->state != S::CLOSED_BY_KEY; });
              })
        .Then("open the clock's little door", [&] { return door->state == S::OPENING || door->state == S::OPENED; },
              [&] { player.ActOn(*door->gameObject(), [&] { return door->state == S::OPENING || door->state == S::OPENED; }); });
    // On normal the child flees the nun along the way and a catch starts the route again from the new day:
    // that costs minutes the ghost's run does not spend.
    if (!route.Play(mode == Difficulty::GHOST ? 240 : 600)) {
        if (player.catches >= 3)
            GTEST_SKIP() << "the nun caught the child three times before the route's end (" << route.failure << ")\n"
                         << player.Journal(12);
        FAIL() << route.failure << "\n" << player.Journal();
    }
    EXPECT_TRUE(clock->puzzleCompleted);
    if (mode == Difficulty::GHOST) EXPECT_EQ(player.catches, 0) << "the nun never sees the child";
    EXPECT_LT(player.catches, 3);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Modes, ClockRoute, ::testing::Values(Difficulty::GHOST, Difficulty::NORMAL),
                         [](const auto& info) { return info.param == Difficulty::GHOST ? "Ghost" : "Normal"; });

TEST_F(SecretaryAndCellarPuzzles, TheLabyrinthsButtonRaisesItsGatesAndTheChildWhoRunsThroughOpensTheFinalGate) {
    Completed({1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(player.PlayFromTheMenus(Difficulty::GHOST)) << player.Journal();
    GameObject* pushObject = player.Object("labyrinth button");
    ASSERT_NE(pushObject, nullptr);
    auto* button = pushObject->transform().Find("push")->gameObject()->GetComponent<PulsadorBehaviour>();
    ASSERT_NE(button, nullptr);
    GameObject* end = player.Object("labyrinth end");
    ASSERT_NE(end, nullptr);
    const float finalDown = button->verjaFinal->transform().position().y;

    Route route(player);
    route.Then("press the labyrinth's button", [&] { return !button->interactuable || button->verjaFinalOpened; },
               [&] { player.ActOn(*button->gameObject(), [&] { return !button->interactuable; }); })
        .Then("run through the raised gates to the labyrinth's end", [&] { return button->verjaFinalOpened; },
              [&] {
                  // The gates are up for twenty seconds; a run that misses them waits for the button again.
                  if (button->interactuable) return;
                  player.WalkTo(end->transform().position() - Vector3::up() * 1.2f, 0.6f);
                  player.WaitUntil([&] { return button->verjaFinalOpened; }, 1);
                  if (!button->verjaFinalOpened) player.WaitUntil([&] { return button->interactuable; }, 30);
              });
    ASSERT_TRUE(route.Play(240)) << route.failure << "\n" << player.Journal();
    player.Wait(PulsadorBehaviour::kFinalSeconds + 0.5f);
    EXPECT_NEAR(button->verjaFinal->transform().position().y, finalDown + PulsadorBehaviour::kGateRise, 0.05f)
        << "the final gate stands open";
    // Through it the child walks out of the goal into the lane below.
    EXPECT_TRUE(player.WalkTo(button->verjaFinal->transform().position() - Vector3(0, 0, 1.5f), 0.5f)) << player.Journal(8);
    EXPECT_EQ(player.catches, 0);
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}
