// Perlin noise as the flicker effects use it: 0..1, 0.5 on grid points, smooth, and the same every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Noise.h"

namespace {

TEST(NoiseTest, IsOneHalfOnEveryGridPoint) {
    for (int x = -3; x <= 3; ++x)
        for (int y = -3; y <= 3; ++y) EXPECT_FLOAT_EQ(Noise::Perlin(float(x), float(y)), 0.5f) << x << "," << y;
}

TEST(NoiseTest, StaysWithinZeroAndOneAndUsesMostOfTheRange) {
    float lo = 1, hi = 0;
    for (float x = -20; x < 20; x += 0.137f)
        for (float y = -5; y < 5; y += 0.291f) {
            float n = Noise::Perlin(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::min(lo, n);
            hi = std::max(hi, n);
        }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(NoiseTest, NearbyArgumentsGiveNearbyValues) {
    for (float x = 0; x < 10; x += 0.01f) EXPECT_LT(std::fabs(Noise::Perlin(x + 0.001f, 3.3f) - Noise::Perlin(x, 3.3f)), 0.01f);
}

TEST(NoiseTest, RowsDifferFromEachOther) {
    // The flicker keeps one row per light; two rows must not move together.
    int differing = 0;
    for (float x = 0.5f; x < 20; x += 0.5f) differing += std::fabs(Noise::Perlin(x, 12.25f) - Noise::Perlin(x, 47.6f)) > 0.02f;
    EXPECT_GT(differing, 20);
}

}  // namespace
