// The easing curves: exact ends, clamped progress, and the overshoot of Back and Elastic.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/EaseFormulas.h"

namespace {

// Kept by hand, since an enum can't be looped over: a curve left out of this list misses the
// checks of ends and clamping.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,  Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack, Ease::OutBack,    Ease::InOutBack,    Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseFormulasTest, EveryCurveRunsFromZeroToOneAndClampsItsProgress) {
    for (Ease e : kAll) {
        int i = static_cast<int>(e);
        // Compared exactly, as a tween must land on its end value. A plain exponential would miss:
        // 2^-10 is about 0.001, not 0.
        EXPECT_EQ(EaseFormulas::Evaluate(e, 0.0f), 0.0f) << i;
        EXPECT_EQ(EaseFormulas::Evaluate(e, 1.0f), 1.0f) << i;
        EXPECT_EQ(EaseFormulas::Evaluate(e, -0.5f), 0.0f) << i;
        EXPECT_EQ(EaseFormulas::Evaluate(e, 3.0f), 1.0f) << i;
        // Continuous at the ends: just inside them the curve is close to 0 and 1.
        EXPECT_NEAR(EaseFormulas::Evaluate(e, 1e-6f), 0.0f, 0.01f) << i;
        // The tolerance leaves room for steep ends: a circular arc a millionth from its end is
        // still about sqrt(2e-6) = 0.0014 away.
        EXPECT_NEAR(EaseFormulas::Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f) << i;
    }
}

TEST(EaseFormulasTest, InOutCurvesAreHalfWayAtHalfTime) {
    // The two halves of such a curve meet here, so a wrong scale or offset in either shows as a
    // jump.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce})
        EXPECT_NEAR(EaseFormulas::Evaluate(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
}

TEST(EaseFormulasTest, InCurvesStartSlowAndOutCurvesStartFast) {
    struct Case {
        Ease ease;
        float atQuarter;
    };
    // Worked by hand at t = 0.25: InQuad is 0.25² = 0.0625, OutQuad is 1 - 0.75² = 0.4375, and
    // InOutCubic is 4 × 0.25³ = 0.0625.
    for (Case c : {Case{Ease::Linear, 0.25f}, Case{Ease::InQuad, 0.0625f}, Case{Ease::OutQuad, 0.4375f},
                   Case{Ease::InCubic, 0.015625f}, Case{Ease::OutCubic, 0.578125f}, Case{Ease::InOutQuad, 0.125f},
                   Case{Ease::InOutCubic, 0.0625f}})
        EXPECT_NEAR(EaseFormulas::Evaluate(c.ease, 0.25f), c.atQuarter, 1e-6f) << static_cast<int>(c.ease);
}

TEST(EaseFormulasTest, BackAndElasticLeaveTheUnitRangeOnTheWay) {
    auto extremes = [](Ease e) {
        // Starting from the unit range means the result only widens: a curve that stays inside
        // returns exactly 0 and 1.
        float lo = 0, hi = 1;
        for (int i = 1; i < 1000; ++i) {
            float v = EaseFormulas::Evaluate(e, i / 1000.0f);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return std::pair{lo, hi};
    };
    // In curves dip below 0 near the start, Out curves pass 1 near the end, and InOutBack does
    // both.
    EXPECT_LT(extremes(Ease::InBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutBack).second, 1.05f);
    EXPECT_LT(extremes(Ease::InOutBack).first, -0.05f);
    EXPECT_GT(extremes(Ease::InOutBack).second, 1.05f);
    EXPECT_LT(extremes(Ease::InElastic).first, -0.05f);
    EXPECT_GT(extremes(Ease::OutElastic).second, 1.05f);
    // The others stay inside.
    for (Ease e : {Ease::OutQuad, Ease::InOutSine, Ease::OutBounce, Ease::InOutExpo, Ease::OutCirc}) {
        auto [lo, hi] = extremes(e);
        EXPECT_GE(lo, 0.0f) << static_cast<int>(e);
        // Only the upper bound has slack, for float rounding close to 1.
        EXPECT_LE(hi, 1.0f + 1e-6f) << static_cast<int>(e);
    }
}

TEST(EaseFormulasTest, BounceOutTouchesOneAtTheEndOfEachBounce) {
    // The arcs meet at 1, 2 and 2.5 parts of 2.75. The second is lowest midway, at 1.5, where it
    // is 0.75; half a part to either side adds 7.5625 × (0.5 / 2.75)² = 0.25, which makes 1.
    EXPECT_NEAR(EaseFormulas::BounceOut(1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseFormulas::BounceOut(2.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseFormulas::BounceOut(2.5f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(EaseFormulas::BounceOut(1.5f / 2.75f), 0.75f, 1e-6f);
}

}  // namespace
