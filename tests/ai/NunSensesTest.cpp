/*
 * Feeds tables of inputs to the stateless functions of NunSenses and compares each answer with the
 * expected one: distance across floors, view angle, hearing, the reaction to the doll and sight
 * length by difficulty. The listening test walks the state enum instead of a table. No world or
 * nun is built, so the tests share nothing and may run in any order. The values streamed after
 * each check name the failing row.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/NunSenses.h"
#include "foundation/VariablesGlobales.h"

namespace {

using S = ZombieBehaviour::NunState;
using NunSenses::DollReaction;

// The height gap picks the formula. From (1,5,1) to (4,4,5) the gap is 1, so only 3 and 4 on the
// ground count and give 5. From the origin to (0,-3,4) the gap is 3, so the full length of 5 gets
// the penalty of 5 on top, which makes 10.
TEST(NunSensesTest, FloorAwareDistanceCountsAnotherFloorAsFarther) {
    struct Case {
        Vector3 a, b;
        float penalty, expected;
    } cases[] = {
        {{0, 0, 0}, {3, 1.5f, 0}, 5, 3},          // 1.5 apart in height is still the same floor
        {{0, 0, 0}, {0, 1.6f, 0}, 5, 6.6f},       // another floor: full distance plus the penalty
        {{0, 0, 0}, {0, 1.6f, 0}, 2, 3.6f},
        {{1, 5, 1}, {4, 4, 5}, 5, 5},             // heights ignored on one floor
        {{0, 0, 0}, {0, -3, 4}, 5, 10},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NunSenses::FloorAwareDistance(c.a, c.b, c.penalty), c.expected, 1e-4f) << c.b.y << " " << c.penalty;
}

// The rows lie half a degree on either side of each edge, 90 degrees off her forward bare-headed
// and 30 with the carton head, so float rounding cannot decide them. The DOG row at 60 shows that
// another cosmetic does not narrow her view to 30.
TEST(NunSensesTest, FieldOfViewHoldsItsEdgeAndNarrowsWithTheCartonHead) {
    struct Case {
        float degreesOff;
        SpecialBehaviour cosmetic;
        bool inView;
    } cases[] = {
        {0, SpecialBehaviour::NONE, true},        {89.5f, SpecialBehaviour::NONE, true},
        {90.5f, SpecialBehaviour::NONE, false},   {180, SpecialBehaviour::NONE, false},
        {29.5f, SpecialBehaviour::CARTON_HEAD, true}, {30.5f, SpecialBehaviour::CARTON_HEAD, false},
        {60, SpecialBehaviour::DOG, true},
    };
    for (const Case& c : cases) {
        const float r = c.degreesOff * 3.14159265f / 180.0f;
        const Vector3 target(std::sin(r) * 7, 0, std::cos(r) * 7);  // 7 m away, the angle off her forward (+z)
        EXPECT_EQ(NunSenses::WithinAngle({}, Vector3::forward(), target, NunSenses::FieldOfViewDegrees(c.cosmetic)),
                  c.inView)
            << c.degreesOff;
    }
}

TEST(NunSensesTest, SheListensOnlyInTheCalmAndSearchingStates) {
    // The loop relies on the states being numbered without gaps from 0. A state numbered after
    // CINEMATIC_POSITION is not checked until this bound moves.
    for (int s = 0; s <= static_cast<int>(S::CINEMATIC_POSITION); ++s) {
        const S state = static_cast<S>(s);
        const bool listens = state == S::IDLE || state == S::LOOKING_AROUND || state == S::FOLLOWING_LAST_HEARD_POSITION ||
                             state == S::RANDOM_WAY || state == S::HEAR_NOISE;
        EXPECT_EQ(NunSenses::ListensIn(state), listens) << s;
    }
}

TEST(NunSensesTest, HeardNoiseDecaysByHalfAMetreASecondWithinItsBounds) {
    struct Case {
        // The loss is taken before the cap of 50: 50.4 falls to 49.9, where capping first would
        // give 49.5. The level 80 falls to 79.5 and is then cut to 50, and 0.3 stops at 0 instead
        // of going negative.
        float level, after;
    } cases[] = {{12, 11.5f}, {0.3f, 0}, {0, 0}, {80, 50}, {50.4f, 49.9f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(NunSenses::DecayedNoise(c.level), c.after) << c.level;
}

TEST(NunSensesTest, ANoiseIsHeardWhenThePiledUpLoudnessBeatsTheDistance) {
    struct Case {
        float level, distance;
        SpecialBehaviour cosmetic;
        // The comparison is strict, so a level of 10 at distance 10 is not heard while 10.01 is.
        // The DOG row hears 0.1 from 30 away, so distance does not hold that nun back.
        bool heard;
    } cases[] = {
        {4, 10, SpecialBehaviour::NONE, false},   {12, 10, SpecialBehaviour::NONE, true},
        {10, 10, SpecialBehaviour::NONE, false},  {10.01f, 10, SpecialBehaviour::NONE, true},
        {0.1f, 30, SpecialBehaviour::DOG, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NunSenses::HearsNoise(c.level, c.distance, c.cosmetic), c.heard) << c.level << " at " << c.distance;
}

TEST(NunSensesTest, DollThresholdsDifferOutsideAndInsideGhostMode) {
    struct Case {
        bool looking;
        float distance;
        bool seen, ghost;
        // Outside ghost mode she starts below 5 but gives up only past 6, so a doll hovering near
        // 5.5 does not flip her back and forth. Losing sight of the doll outranks distance: even 1
        // away, it ends the stare.
        DollReaction reaction;
    } cases[] = {
        {false, 4.9f, true, false, DollReaction::START_LOOKING},
        {false, 5.0f, true, false, DollReaction::NONE},
        {false, 5.0f, true, true, DollReaction::START_LOOKING},  // at most 5 in ghost mode
        {false, 3, false, false, DollReaction::NONE},
        {true, 5.5f, true, false, DollReaction::NONE},           // keeps staring up to 6
        {true, 6.1f, true, false, DollReaction::STOP_LOOKING},
        {true, 5.5f, true, true, DollReaction::STOP_LOOKING},    // a ghost-mode nun leaves beyond 5
        {true, 1, false, false, DollReaction::STOP_LOOKING},
        {true, 1, false, true, DollReaction::STOP_LOOKING},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NunSenses::ReactToDoll(c.looking, c.distance, c.seen, c.ghost), c.reaction)
            << c.looking << " " << c.distance << " " << c.seen << " " << c.ghost;
}

TEST(NunSensesTest, SightLengthByDifficulty) {
    struct Case {
        Difficulty d;
        float length;
    } cases[] = {{Difficulty::EASY, 15}, {Difficulty::NORMAL, 15}, {Difficulty::GHOST, 15},
                 {Difficulty::HARD, 5},  {Difficulty::EXTREME, 5}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NunSenses::DistanceToSeePlayerFor(static_cast<int>(c.d)), c.length) << static_cast<int>(c.d);
}

}  // namespace
