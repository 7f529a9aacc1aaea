// The easing table of the utility kit: ends, clamping, direction, overshoot and the type lookup.
#include <gtest/gtest.h>

#include <iterator>
#include <stdexcept>

#include "foundation/EasingFunctions.h"

namespace {

// The loops go through the types as 0 to 30, so this must match the number of entries in the
// table. A new type needs this number and a row in the curve table below.
constexpr int kTypes = 31;

// The cast lets loops address the types by number and also builds the values -1 and 31 for the
// rejection test.
EasingTypes type(int i) { return static_cast<EasingTypes>(i); }

// The ends are compared exactly, not within a tolerance. An exponential curve left to its formula
// would give 2^-10 at t = 0, which is about 3.0044 here instead of 3, so such curves must hit
// their ends precisely. The inputs -2 and 4 must give the same results as 0 and 1.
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
    // The difference has to keep its sign; a distance without sign would send every curve upwards
    // from 10.
    EXPECT_LT(EasingFunctions::Difference(10.0f, 2.0f), 0.0f);
    for (int i = 0; i < kTypes; ++i) {
        auto f = EasingFunctions::Function(type(i));
        EXPECT_EQ(f(10.0f, 2.0f, 0.0f), 10.0f) << i;
        EXPECT_EQ(f(10.0f, 2.0f, 1.0f), 2.0f) << i;
    }
    // A curve that stays within its ends stays within them downwards too.
    for (EasingTypes t : {EasingTypes::Linear, EasingTypes::QuadraticOut, EasingTypes::CubicInOut,
                          EasingTypes::SinusoidalIn, EasingTypes::BounceOut}) {
        // QuadraticOut, for example, gives 10 - 8 x 0.75 = 4. Back curves are left out because
        // they leave the range: BackIn would give about 10.7 at this point.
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
    // Each In and Out pair mirrors around the middle, so its two values add up to 1, as with 0.25
    // and 0.75. The midpoint alone does not tell every curve apart: QuinticIn and ExponentialIn
    // both give 2^-5 = 0.03125. The quarter points in the next test separate them.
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
    // An InOut curve joins its two halves at the middle, so 0.5 says nothing about which of these
    // curves was called.
    for (EasingTypes t : {EasingTypes::QuadraticInOut, EasingTypes::CubicInOut, EasingTypes::QuarticInOut,
                          EasingTypes::QuinticInOut, EasingTypes::ExponentialInOut, EasingTypes::CircularInOut,
                          EasingTypes::SinusoidalInOut, EasingTypes::ElasticInOut, EasingTypes::BounceInOut,
                          EasingTypes::BackInOut})
        EXPECT_NEAR(EasingFunctions::Function(t)(0, 1, 0.5f), 0.5f, 1e-5f) << static_cast<int>(t);
}

TEST(EasingFunctionsTest, EveryTypeFollowsItsCurveNearBothEndsAndOnBothHalves) {
    // e(t) at t = 0.01, 0.25, 0.75 and 0.99, worked out from the curves' formulas by hand (not by this
    // code): a wrong half of an InOut curve, a wrong constant or two entries swapped in the table fail.
    struct Case {
        EasingTypes type;
        float at[4];
    };
    // 0.25 and 0.75 fall into different halves of an InOut curve: QuadraticInOut gives 2 x 0.0625
    // = 0.125 and 1 - 2 x 0.0625 = 0.875. The outer points check the behaviour close to the ends.
    const float ts[4] = {0.01f, 0.25f, 0.75f, 0.99f};
    const Case cases[] = {
        {EasingTypes::Linear, {0.01f, 0.25f, 0.75f, 0.99f}},
        {EasingTypes::QuadraticIn, {0.0001f, 0.0625f, 0.5625f, 0.9801f}},
        {EasingTypes::QuadraticOut, {0.0199f, 0.4375f, 0.9375f, 0.9999f}},
        {EasingTypes::QuadraticInOut, {0.0002f, 0.125f, 0.875f, 0.9998f}},
        {EasingTypes::QuarticIn, {1e-08f, 0.00390625f, 0.31640625f, 0.96059601f}},
        {EasingTypes::QuarticOut, {0.03940399f, 0.68359375f, 0.99609375f, 0.99999999f}},
        {EasingTypes::QuarticInOut, {8e-08f, 0.03125f, 0.96875f, 0.99999992f}},
        {EasingTypes::QuinticIn, {1e-10f, 0.0009765625f, 0.237304688f, 0.95099005f}},
        {EasingTypes::QuinticOut, {0.0490099501f, 0.762695312f, 0.999023438f, 1.0f}},
        {EasingTypes::QuinticInOut, {1.6e-09f, 0.015625f, 0.984375f, 0.999999998f}},
        {EasingTypes::CubicIn, {1e-06f, 0.015625f, 0.421875f, 0.970299f}},
        {EasingTypes::CubicOut, {0.029701f, 0.578125f, 0.984375f, 0.999999f}},
        {EasingTypes::CubicInOut, {4e-06f, 0.0625f, 0.9375f, 0.999996f}},
        {EasingTypes::ExponentialIn, {0.00104665377f, 0.00552427173f, 0.176776695f, 0.933032992f}},
        {EasingTypes::ExponentialOut, {0.0669670085f, 0.823223305f, 0.994475728f, 0.998953346f}},
        {EasingTypes::ExponentialInOut, {0.000560887869f, 0.015625f, 0.984375f, 0.999439112f}},
        {EasingTypes::CircularIn, {5.00012501e-05f, 0.0317541634f, 0.338562172f, 0.85893264f}},
        {EasingTypes::CircularOut, {0.14106736f, 0.661437828f, 0.968245837f, 0.999949999f}},
        {EasingTypes::CircularInOut, {0.000100010002f, 0.0669872981f, 0.933012702f, 0.99989999f}},
        {EasingTypes::SinusoidalIn, {0.000123367518f, 0.0761204675f, 0.617316568f, 0.984292683f}},
        {EasingTypes::SinusoidalOut, {0.0157073173f, 0.382683432f, 0.923879533f, 0.999876632f}},
        {EasingTypes::SinusoidalInOut, {0.000246719817f, 0.146446609f, 0.853553391f, 0.99975328f}},
        {EasingTypes::ElasticIn, {-0.00103376773f, 0.00390625f, -0.125f, 0.921545807f}},
        {EasingTypes::ElasticOut, {0.0784541929f, 1.125f, 0.99609375f, 1.00103377f}},
        {EasingTypes::ElasticInOut, {-0.000533436062f, 0.0f, 1.0f, 1.00053344f}},
        {EasingTypes::BounceIn, {0.00611875f, 0.02734375f, 0.52734375f, 0.99924375f}},
        {EasingTypes::BounceOut, {0.00075625f, 0.47265625f, 0.97265625f, 0.99388125f}},
        {EasingTypes::BounceInOut, {0.0053625f, 0.1171875f, 0.8828125f, 0.9946375f}},
        {EasingTypes::BackIn, {-0.00016745642f, -0.0641365625f, 0.182590312f, 0.953621814f}},
        {EasingTypes::BackOut, {0.0463781856f, 0.817409688f, 1.06413656f, 1.00016746f}},
        {EasingTypes::BackInOut, {-0.000504602242f, -0.0996818375f, 1.09968184f, 1.0005046f}},
    };
    // Only the number of rows is checked, so a type left out stops the build, but one listed twice
    // in place of another does not.
    static_assert(std::size(cases) == kTypes);
    // A start other than 0 and a span other than 1 also test the scaling: QuadraticIn at 0.25 must
    // give 1 + 4 x 0.0625 = 1.25. The tolerance of 5e-5 on a span of 4 allows an error of about
    // 1.25e-5 in the curve itself.
    constexpr float from = 1.0f, to = 5.0f;
    for (const Case& c : cases) {
        auto f = EasingFunctions::Function(c.type);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(f(from, to, ts[i]), from + (to - from) * c.at[i], 5e-5f)
                << "type " << static_cast<int>(c.type) << " at t = " << ts[i];
    }
}

// Results are compared exactly, since a named function and its table entry must run the same
// calculation.
TEST(EasingFunctionsTest, TheNamedFunctionsAreTheTableEntries) {
    EXPECT_EQ(EasingFunctions::QuadraticIn(0, 10, 0.3f), EasingFunctions::Function(EasingTypes::QuadraticIn)(0, 10, 0.3f));
    EXPECT_EQ(EasingFunctions::ElasticOut(0, 10, 0.3f), EasingFunctions::Function(EasingTypes::ElasticOut)(0, 10, 0.3f));
    EXPECT_EQ(EasingFunctions::BackInOut(0, 10, 0.3f), EasingFunctions::Function(EasingTypes::BackInOut)(0, 10, 0.3f));
}

TEST(EasingFunctionsTest, BackAndElasticOvershootOnTheWay) {
    // Samples 199 points strictly between the ends and returns the lowest and highest value. Both
    // start at the ends of the normal range, so a result below 0 or above 1 can only come from a
    // real overshoot.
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
    // 31 is the first value past the table and -1 lies just below it, so both bounds are tested.
    // The lookup must throw rather than return some other curve.
    EXPECT_THROW(EasingFunctions::Function(type(31)), std::out_of_range);
    EXPECT_THROW(EasingFunctions::Function(type(-1)), std::out_of_range);
    EXPECT_NO_THROW(EasingFunctions::Function(EasingTypes::BackInOut));
}

TEST(EasingFunctionsTest, ACustomCurveScalesTheChangeByTheCurve) {
    AnimationCurve rise = AnimationCurve::Linear(0, 0, 1, 2);
    // This curve climbs to 2 instead of 1, so the result may pass the target. At 0.25 it reads
    // 0.5, giving 1 + 2 x 0.5 = 2.
    EXPECT_FLOAT_EQ(EasingFunctions::CustomCurve(1, 3, 0.25f, rise), 2.0f);
    EXPECT_FLOAT_EQ(EasingFunctions::CustomCurve(1, 3, 5.0f, rise), 5.0f);  // t clamped to 1: 1 + 2 x 2
    // The curve passed in is a temporary that is gone after this statement, so the returned
    // function must hold its own copy for the calls below.
    auto f = EasingFunctions::AnimationCurveFunction(AnimationCurve::EaseInOut(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(f(4, 8, 0), 4.0f);
    EXPECT_NEAR(f(4, 8, 0.5f), 6.0f, 1e-5f);
    // A negative t counts as 0, so the function returned for a curve clamps just as CustomCurve
    // does.
    EXPECT_FLOAT_EQ(f(4, 8, -1), 4.0f);
}

}  // namespace
