/*
 * Checks the nun's damage rules as tables of input and expected answer, without a scene, and then
 * the coin routine of the cross in a running test world. The rule tests call static functions with
 * plain values or a random source and compare the result. The cross test needs game time to pass,
 * so it alone uses a fixture.
 */
#include <gtest/gtest.h>

#include <set>

#include "ai/CruzBehaviour.h"
#include "ai/NunDamageRules.h"
#include "platform/core/Random.h"
#include "support/TestWorld.h"

namespace {

using S = ZombieBehaviour::NunState;
using G = NunDamageRules::GumReaction;
using F = NunDamageRules::FireReaction;

// The ladder outranks the part hit, so even a head hit there counts as a body shot. Crawling
// cancels the leg and arm results but not the head shot.
TEST(NunDamageRulesTest, AGumBallLandsByBodyPartAndWhatSheIsDoing) {
    struct Case {
        BodyPart part;
        S state;
        bool crawling, ladder;
        G reaction;
    } cases[] = {
        {BodyPart::HEAD, S::IDLE, false, false, G::HEAD_SHOT},
        {BodyPart::HEAD, S::PRAYING, false, false, G::HEAD_SHOT},  // praying does not protect her eyes
        {BodyPart::HEAD, S::IDLE, true, false, G::HEAD_SHOT},
        {BodyPart::HEAD, S::IDLE, false, true, G::BODY_SHOT},
        {BodyPart::LEG, S::FOLLOWING_PLAYER, false, false, G::GUM_FEET},
        {BodyPart::LEG, S::IDLE, true, false, G::BODY_SHOT},
        {BodyPart::LEG, S::PRAYING, false, false, G::BODY_SHOT},
        {BodyPart::LEG, S::DEAD, false, false, G::BODY_SHOT},
        {BodyPart::LEG, S::IDLE, false, true, G::BODY_SHOT},
        {BodyPart::ARM, S::IDLE, false, false, G::NONE},
        {BodyPart::ARM, S::PRAYING, false, false, G::BODY_SHOT},
        {BodyPart::ARM, S::DEAD, false, false, G::BODY_SHOT},
        {BodyPart::ARM, S::IDLE, true, false, G::BODY_SHOT},
        {BodyPart::ARM, S::IDLE, false, true, G::BODY_SHOT},
        {BodyPart::BODY, S::IDLE, false, false, G::BODY_SHOT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NunDamageRules::ForGumBall(c.part, c.state, c.crawling, c.ladder), c.reaction)
            << static_cast<int>(c.part) << " in " << static_cast<int>(c.state) << " crawling " << c.crawling
            << " ladder " << c.ladder;
}

// START_BURN is where the two answers part: new fire is ignored, yet a head hit still dizzies her.
// NONE, DEAD and START refuse both.
TEST(NunDamageRulesTest, FireAndHeadHitsDependOnHerState) {
    struct Case {
        S state;
        F fire;
        bool dizzies;
    } cases[] = {
        {S::NONE, F::IGNORED, false},          {S::DEAD, F::IGNORED, false},
        {S::START, F::IGNORED, false},         {S::START_BURN, F::IGNORED, true},
        {S::ON_GUM_FEET, F::FLAMES_ON_GUM_FEET, true}, {S::BURNING, F::EXTEND_BURNING, true},
        {S::IDLE, F::START_BURN, true},        {S::PRAYING, F::START_BURN, true},
        {S::ATTACK, F::START_BURN, true},      {S::FOLLOWING_PLAYER, F::START_BURN, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NunDamageRules::ForFire(c.state), c.fire) << static_cast<int>(c.state);
        EXPECT_EQ(NunDamageRules::HeadShotDizzies(c.state), c.dizzies) << static_cast<int>(c.state);
    }
}

TEST(NunDamageRulesTest, ThePrayerCodeIsFourDigitsNeverNine) {
    // The fixed seed gives the same 2000 digits on each run, so the check for nine different ones
    // cannot fail now and then by chance.
    Random::InitState(7);
    std::set<char> seen;
    for (int i = 0; i < 500; ++i) {
        const std::string code = NunDamageRules::PrayerCode([](int n) { return Random::Range(0, n); });
        ASSERT_EQ(code.size(), 4u);
        for (char d : code) {
            EXPECT_GE(d, '0');
            EXPECT_LE(d, '8') << code;
            seen.insert(d);
        }
    }
    EXPECT_EQ(seen.size(), 9u);  // every digit from 0 to 8 turns up
}

// A draw under 60 degrees either way is replaced by 80, signed by the flag and not by the draw: 59
// with false gives -80. From 60 up the draw is kept and the flag ignored, so -60 with true stays
// -60.
TEST(NunDamageRulesTest, AWallTurnIsNeverShallowerThanSixtyDegrees) {
    struct Case {
        int drawn;
        bool right;
        int turn;
    } cases[] = {{0, true, 80},    {0, false, -80},   {59, false, -80}, {-59, true, 80},
                 {60, false, 60},  {-60, true, -60},  {-180, true, -180}, {179, false, 179}};
    for (const Case& c : cases) EXPECT_EQ(NunDamageRules::WallTurn(c.drawn, c.right), c.turn) << c.drawn;
}

class CrossTest : public TestWorld {};

// The limit is tested after a drop: 38 goes to 39 and 40 and stops after two, while 40 still gets
// one drop before the routine ends.
TEST_F(CrossTest, TheCrossDropsUntilItsCountReachesFortyAndOnceFromFortyOrMore) {
    struct Case {
        int start;
        int drops;
    } cases[] = {{0, 40}, {38, 2}, {39, 1}, {40, 1}, {55, 1}};
    for (const Case& c : cases) {
        auto* cross = Make("cross")->AddComponent<CruzBehaviour>();
        // Equal bounds fix the wait at one second, so 60 seconds leave room for the longest case,
        // 40 drops.
        cross->minSeconds = cross->maxSeconds = 1.0f;
        cross->count = c.start;
        cross->StartBehaviour();
        Advance(60.0f, 0.25f);
        EXPECT_EQ(cross->count - c.start, c.drops) << c.start;
        EXPECT_FALSE(cross->IsRoutineRunning("DropCoins")) << c.start;
    }
}

}  // namespace
