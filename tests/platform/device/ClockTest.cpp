/*
 * Checks the source of UTC time: fixing it, moving it, writing time points as text in three forms
 * and reading ISO 8601 back. The fixed time and the offset are static state shared by the whole
 * process, so the fixture resets them before and after each test. The formatting and parsing tests
 * work on time points they build themselves and do not depend on the current time.
 */
#include <gtest/gtest.h>

#include "platform/core/StaticState.h"
#include "platform/device/Clock.h"

namespace {
class ClockTest : public ::testing::Test {
protected:
    ClockTest() { StaticState::ResetAll(); }
    ~ClockTest() override { StaticState::ResetAll(); }
};
}  // namespace

TEST_F(ClockTest, TestsFixAndAdvanceNow) {
    auto t = Clock::FromUtc(2026, 12, 26, 13, 5, 0);
    Clock::SetFixedUtcNow(t);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::UtcNow(), t);
    EXPECT_EQ(Clock::UtcNow(), t);  // a fixed clock does not move by itself
    Clock::Advance(90.5);
    EXPECT_DOUBLE_EQ(Clock::SecondsBetween(t, Clock::UtcNow()), 90.5);
    // 90.5 s after 13:05:00 is 13:06:30.5; the text drops the half second.
    EXPECT_EQ(Clock::UtcNowIso8601(), "2026-12-26T13:06:30Z");
    // A negative step moves the clock back, here by one hour.
    Clock::Advance(-3600);
    EXPECT_EQ(Clock::UtcNowIso8601(), "2026-12-26T12:06:30Z");
}

TEST_F(ClockTest, ResetReturnsToTheSystemClock) {
    Clock::SetFixedUtcNow(Clock::FromUtc(2000, 1, 1));
    StaticState::ResetAll();
    EXPECT_FALSE(Clock::IsFixed());
    double off = Clock::SecondsBetween(std::chrono::system_clock::now(), Clock::UtcNow());
    // The two clocks are read at slightly different moments and in no fixed order, so the
    // difference can have either sign. The 5 s leave room for a slow machine.
    EXPECT_LT(std::abs(off), 5.0);
    // Advancing the system clock adds an offset.
    Clock::Advance(86400);
    off = Clock::SecondsBetween(std::chrono::system_clock::now(), Clock::UtcNow());
    EXPECT_NEAR(off, 86400, 5.0);
}

TEST_F(ClockTest, FormatsIso8601Utc) {
    // All three forms cut fractions off: 5.999 s is written as 05, not 06. The 1969 case lies one
    // second before the epoch, where the count is negative and the date must still fall on the day
    // before. The invariant text puts the month first, and the file stamp has no colons or
    // slashes.
    struct Case {
        Clock::TimePoint t;
        const char* iso;
        const char* invariant;
        const char* stamp;
    } cases[] = {
        {Clock::FromUtc(2026, 12, 26, 13, 5, 0), "2026-12-26T13:05:00Z", "12/26/2026 13:05:00", "20261226T130500Z"},
        {Clock::FromUtc(1970, 1, 1), "1970-01-01T00:00:00Z", "01/01/1970 00:00:00", "19700101T000000Z"},
        {Clock::FromUtc(2024, 2, 29, 23, 59, 59), "2024-02-29T23:59:59Z", "02/29/2024 23:59:59", "20240229T235959Z"},
        {Clock::FromUtc(2026, 1, 2, 3, 4, 5) + std::chrono::milliseconds(999), "2026-01-02T03:04:05Z", "01/02/2026 03:04:05",
         "20260102T030405Z"},
        {Clock::FromUtc(1969, 12, 31, 23, 59, 59), "1969-12-31T23:59:59Z", "12/31/1969 23:59:59", "19691231T235959Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Clock::ToIso8601(c.t), c.iso);
        EXPECT_EQ(Clock::ToInvariantText(c.t), c.invariant);
        EXPECT_EQ(Clock::ToFileStamp(c.t), c.stamp);
    }
}

TEST_F(ClockTest, ParsesIso8601AndRefusesBadText) {
    using namespace std::chrono;
    auto base = Clock::FromUtc(2026, 12, 26, 13, 5, 0);
    // The offset is taken off the written time: 14:05 at +01:00 is 13:05 UTC, and 07:35 at -0530
    // is 07:35 + 5:30 = 13:05. The offset may come with or without its colon, and fractions are
    // kept.
    struct Good {
        const char* text;
        Clock::TimePoint t;
    } good[] = {
        {"2026-12-26T13:05:00Z", base},
        {"2026-12-26T13:05:00.250Z", base + milliseconds(250)},
        {"2026-12-26T14:05:00+01:00", base},
        {"2026-12-26T07:35:00-0530", base},
        {"2024-02-29T00:00:00Z", Clock::FromUtc(2024, 2, 29)},
    };
    for (const auto& g : good) {
        auto t = Clock::ParseIso8601(g.text);
        // A fatal check, because the next line reads the value and an empty optional has none.
        ASSERT_TRUE(t.has_value()) << g.text;
        EXPECT_EQ(*t, g.t) << g.text;
    }
    // The whole text must match, so extra characters at either end are refused. A dot needs digits
    // after it, an offset hour needs two digits, and second 60 is out of range even though leap
    // seconds exist. The last entry begins with a full-width 2, which is not an ASCII digit.
    const char* bad[] = {"",
                         "garbage",
                         "2026-12-26",
                         "2026-12-26T13:05:00",       // no zone
                         "2026-12-26 13:05:00Z",      // a blank for T
                         "2026-12-26T13:05Z",         // no seconds
                         "2026-13-01T00:00:00Z",      // month 13
                         "2025-02-29T00:00:00Z",      // not a leap year
                         "2026-04-31T00:00:00Z",
                         "2026-12-26T24:00:00Z",
                         "2026-12-26T13:60:00Z",
                         "2026-12-26T13:05:60Z",
                         "2026-12-26T13:05:00ZZ",
                         "2026-12-26T13:05:00.Z",
                         "2026-12-26T13:05:00+1:00",
                         "12/26/2026 13:05:00",       // the invariant pattern is not ISO
                         "26/12/2026 13:05:00",
                         "2026-12-26T13:05:00 Z",
                         "+2026-12-26T13:05:00Z",
                         "２026-12-26T13:05:00Z"};
    for (const char* b : bad) EXPECT_FALSE(Clock::ParseIso8601(b).has_value()) << b;
}

TEST_F(ClockTest, TextRoundTrips) {
    // Only whole seconds survive the trip, since writing drops the fraction; a time with
    // milliseconds would not compare equal.
    for (auto t : {Clock::FromUtc(2026, 12, 26, 13, 5, 0), Clock::FromUtc(2031, 7, 4, 9, 8, 7), Clock::FromUtc(1999, 12, 31, 23, 59, 59)})
        EXPECT_EQ(Clock::ParseIso8601(Clock::ToIso8601(t)), t);
}
