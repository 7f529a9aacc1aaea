// Curves as scene data uses them: easing shapes over 0..1, held flat outside their keys.
#include <gtest/gtest.h>

#include "platform/animation/AnimationCurve.h"

namespace {

// The three times lie before, inside and after the usual 0..1 range, so a curve without keys has
// to answer before it looks for a first or last key.
TEST(AnimationCurveTest, AnEmptyCurveIsZeroEverywhere) {
    AnimationCurve c;
    EXPECT_EQ(c.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(c.Evaluate(7.0f), 0.0f);
}

// The key's last two numbers, both 5, must not show in the result: with no second key there is no
// span to shape, so 2 holds on both sides.
TEST(AnimationCurveTest, OneKeyHoldsItsValue) {
    AnimationCurve c({{0.3f, 2.0f, 5.0f, 5.0f}});
    EXPECT_EQ(c.Evaluate(-4.0f), 2.0f);
    EXPECT_EQ(c.Evaluate(0.3f), 2.0f);
    EXPECT_EQ(c.Evaluate(9.0f), 2.0f);
}

// A cubic with flat ends follows 3t² - 2t³, which gives about 0.0003 at 0.01 and 0.156 at 0.25. A
// straight line would give 0.01 and 0.25 and fail both bounds.
TEST(AnimationCurveTest, EaseInOutStartsAndEndsFlatAndIsHalfWayAtTheMiddle) {
    AnimationCurve c = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 1.0f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6f);
    // Flat ends: a hundredth of the time in, far less than a hundredth of the way.
    EXPECT_LT(c.Evaluate(0.01f), 0.001f);
    EXPECT_GT(c.Evaluate(0.99f), 0.999f);
    EXPECT_LT(c.Evaluate(0.25f), 0.25f);
    EXPECT_GT(c.Evaluate(0.75f), 0.75f);
}

// The arguments run start time, start value, end time, end value. Time 3 is halfway from 2 to 4
// and so gives 15, while 1 and 5 fall outside and take the end values.
TEST(AnimationCurveTest, EaseInOutSpansTheGivenTimesAndValues) {
    AnimationCurve c = AnimationCurve::EaseInOut(2, 10, 4, 20);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 10.0f);
    EXPECT_NEAR(c.Evaluate(3.0f), 15.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.Evaluate(5.0f), 20.0f);
}

// The value drops by 0.5 for each unit of time, so 1.5 gives 1 - 0.75 = 0.25.
TEST(AnimationCurveTest, LinearIsAStraightLineHeldOutsideItsKeys) {
    AnimationCurve c = AnimationCurve::Linear(0, 1, 2, 0);
    struct Case {
        float t, value;
    };
    for (Case k : {Case{-1, 1}, Case{0, 1}, Case{0.5f, 0.75f}, Case{1, 0.5f}, Case{1.5f, 0.25f}, Case{2, 0}, Case{3, 0}})
        EXPECT_NEAR(c.Evaluate(k.t), k.value, 1e-6f) << "t=" << k.t;
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndTheCurvePassesThroughEach) {
    AnimationCurve c;
    c.AddKey(1.0f, 3.0f);
    c.AddKey(0.0f, 1.0f);
    // AddKey returns the index at which the key landed: 0.5 sorts between 0 and 1, hence 1,
    // although it was added last.
    EXPECT_EQ(c.AddKey(0.5f, -2.0f), 1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_EQ(c.keys()[0].time, 0.0f);
    EXPECT_EQ(c.keys()[2].time, 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), -2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 3.0f);
    // A key at an existing time replaces it.
    c.AddKey(0.5f, 4.0f);
    EXPECT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 4.0f);
}

}  // namespace
