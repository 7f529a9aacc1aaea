// The frame-time report of a run with --log: a line once every window (5 s) with the frames run in
// it and the median and 95th percentile of their times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/FrameTimes.h"

namespace {

TEST(FrameTimesTest, MedianAndNinetyFifthPercentileByNearestRank) {
    struct Case {
        std::vector<double> times;
        double median, p95;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i / 1000.0);  // 1..100 ms, in any order
    std::vector<double> nineteenQuickOneSlow(19, 0.010);
    nineteenQuickOneSlow.push_back(0.500);
    std::vector<double> eighteenQuickTwoSlow(18, 0.010);
    eighteenQuickTwoSlow.insert(eighteenQuickTwoSlow.end(), {0.500, 0.500});
    const std::vector<Case> cases = {
        {{}, 0, 0},
        {{0.016}, 0.016, 0.016},
        {{0.010, 0.030}, 0.010, 0.030},
        {hundred, 0.050, 0.095},
        {nineteenQuickOneSlow, 0.010, 0.010},   // one frame in twenty is above the 95th percentile
        {eighteenQuickTwoSlow, 0.010, 0.500},   // two are not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times.size());
        FrameTimes::Summary s = FrameTimes::Summarise(c.times, 5.0);
        EXPECT_EQ(s.frames, static_cast<int>(c.times.size()));
        EXPECT_DOUBLE_EQ(s.median, c.median);
        EXPECT_DOUBLE_EQ(s.p95, c.p95);
    }
}

TEST(FrameTimesTest, ALineOnceEachWindowIsFullWithItsOwnFramesOnly) {
    FrameTimes times(5.0);
    // 64 frames a second, one in ten slow; the window starts where the first frame began (3/256 s).
    auto frame = [&](int i) { return times.Add(i % 10 == 0 ? 1.0 / 64 : 1.0 / 256, i / 64.0); };
    int lines = 0;
    for (int i = 1; i <= 320; ++i) lines += !frame(i).empty();
    EXPECT_EQ(lines, 0) << "the window is not full at 4.99 s";
    EXPECT_EQ(frame(321), "321 frames in 5.0 s (64.1 a second), frame time median 3.9 ms, 95th percentile 15.6 ms");
    // The next window holds only its own frames: slower ones, from the end of the last one.
    std::string second;
    int k = 0;
    while (second.empty() && k < 1000) second = times.Add(1.0 / 16, 321 / 64.0 + ++k / 16.0);
    EXPECT_EQ(k, 80);
    EXPECT_EQ(second, "80 frames in 5.0 s (16.0 a second), frame time median 62.5 ms, 95th percentile 62.5 ms");
}

}  // namespace
