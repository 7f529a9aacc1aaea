// The easing table of the utility kit: ends, clamping, direction, overshoot and the type lookup.
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/EasingFunctions.h"

namespace {

constexpr int kTypes = 31;

EasingTypes type(int i) { return static_cast<EasingTypes>(i); }

TEST(EasingFunctionsTest, EveryFunctionRunsFromFromToToAndClampsOutsideZeroToOne) {
    for (int i = 0; i < kTypes; ++i) {
        auto f = EasingFunctions::Function(type(i));
        EXPECT_EQ(f(3.0f, 7.5f, 0.0f), 3.0f) << i;
        EXPECT_EQ(f(3.0f, 7.5f, 1.0f), 7.5f) << i;
        EXPECT_EQ(f(3.0f, 7.5f, -2.0f), 3.0f) << i;
        EXPECT_EQ(f(3.0f, 7.5f, 4.0f), 7.5f) << i;
    }
}

TEST(EasingFunctionsTest, FromAboveToRunsDownwards) {
    EXPECT_LT(EasingFunctions::Difference(10.0f, 2.0f), 0.0f);
    for (int i = 0; i < kTypes; ++i) {
        auto f = EasingFunctions::Function(type(i));
        EXPECT_EQ(f(10.0f, 2.0f, 0.0f), 10.0f) << i;
        EXPECT_EQ(f(10.0f, 2.0f, 1.0f), 2.0f) << i;
    }
    // A curve that stays within its ends stays within them downwards too.
    for (EasingTypes t : {EasingTypes::Linear, EasingTypes::QuadraticOut, EasingTypes::CubicInOut,
                          EasingTypes::SinusoidalIn, EasingTypes::BounceOut}) {
        float mid = EasingFunctions::Function(t)(10.0f, 2.0f, 0.5f);
        EXPECT_LT(mid, 10.0f);
        EXPECT_GT(mid, 2.0f);
    }
}

TEST(EasingFunctionsTest, EachTypeHasItsOwnCurve) {
    struct Case {
        EasingTypes type;
        float atHalf;  // from 0 to 1 at t = 0.5
    };
    const Case cases[] = {
        {EasingTypes::Linear, 0.5f},           {EasingTypes::QuadraticIn, 0.25f},
        {EasingTypes::QuadraticOut, 0.75f},    {EasingTypes::CubicIn, 0.125f},
        {EasingTypes::CubicOut, 0.875f},       {EasingTypes::QuarticIn, 0.0625f},
        {EasingTypes::QuarticOut, 0.9375f},    {EasingTypes::QuinticIn, 0.03125f},
        {EasingTypes::QuinticOut, 0.96875f},   {EasingTypes::ExponentialIn, 0.03125f},
        {EasingTypes::ExponentialOut, 0.96875f}, {EasingTypes::CircularIn, 0.1339746f},
        {EasingTypes::CircularOut, 0.8660254f}, {EasingTypes::SinusoidalIn, 0.2928932f},
        {EasingTypes::SinusoidalOut, 0.7071068f}, {EasingTypes::BackIn, -0.0876975f},
        {EasingTypes::BackOut, 1.0876975f},    {EasingTypes::BounceIn, 0.234375f},
        {EasingTypes::BounceOut, 0.765625f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EasingFunctions::Function(c.type)(0, 1, 0.5f), c.atHalf, 1e-5f) << static_cast<int>(c.type);
    for (EasingTypes t : {EasingTypes::QuadraticInOut, EasingTypes::CubicInOut, EasingTypes::QuarticInOut,
                          EasingTypes::QuinticInOut, EasingTypes::ExponentialInOut, EasingTypes::CircularInOut,
                          EasingTypes::SinusoidalInOut, EasingTypes::ElasticInOut, EasingTypes::BounceInOut,
                          EasingTypes::BackInOut})
        EXPECT_NEAR(EasingFunctions::Function(t)(0, 1, 0.5f), 0.5f, 1e-5f) << static_cast<int>(t);
}

TEST(EasingFunctionsTest, TheNamedFunctionsAreTheTableEntries) {
    EXPECT_EQ(EasingFunctions::QuadraticIn(0, 10, 0.3f), EasingFunctions::Function(EasingTypes::QuadraticIn)(0, 10, 0.3f));
    EXPECT_EQ(EasingFunctions::ElasticOut(0, 10, 0.3f), EasingFunctions::Function(EasingTypes::ElasticOut)(0, 10, 0.3f));
    EXPECT_EQ(EasingFunctions::BackInOut(0, 10, 0.3f), EasingFunctions::Function(EasingTypes::BackInOut)(0, 10, 0.3f));
}

TEST(EasingFunctionsTest, BackAndElasticOvershootOnTheWay) {
    auto beyond = [](EasingFunctions::EasingFunction f) {
        float lo = 0, hi = 1;
        for (int i = 1; i < 200; ++i) {
            float v = f(0, 1, i / 200.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    EXPECT_LT(beyond(EasingFunctions::BackIn).first, 0.0f);
    EXPECT_GT(beyond(EasingFunctions::BackOut).second, 1.0f);
    EXPECT_LT(beyond(EasingFunctions::BackInOut).first, 0.0f);
    EXPECT_GT(beyond(EasingFunctions::BackInOut).second, 1.0f);
    EXPECT_LT(beyond(EasingFunctions::ElasticIn).first, 0.0f);
    EXPECT_GT(beyond(EasingFunctions::ElasticOut).second, 1.0f);
    EXPECT_GT(beyond(EasingFunctions::ElasticInOut).second, 1.0f);
}

TEST(EasingFunctionsTest, ATypeOutsideTheTableIsRejected) {
    EXPECT_THROW(EasingFunctions::Function(type(31)), std::out_of_range);
    EXPECT_THROW(EasingFunctions::Function(type(-1)), std::out_of_range);
    EXPECT_NO_THROW(EasingFunctions::Function(EasingTypes::BackInOut));
}

TEST(EasingFunctionsTest, ACustomCurveScalesTheChangeByTheCurve) {
    AnimationCurve rise = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(EasingFunctions::CustomCurve(1, 3, 0.25f, rise), 2.0f);
    EXPECT_FLOAT_EQ(EasingFunctions::CustomCurve(1, 3, 5.0f, rise), 5.0f);  // t clamped to 1: 1 + 2 x 2
    auto f = EasingFunctions::AnimationCurveFunction(AnimationCurve::EaseInOut(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(f(4, 8, 0), 4.0f);
    EXPECT_NEAR(f(4, 8, 0.5f), 6.0f, 1e-5f);
    EXPECT_FLOAT_EQ(f(4, 8, -1), 4.0f);
}

}  // namespace
