/*
 * Checks that UrlPath::Segment escapes a value so that it stays one path segment.
 */
#include "platform/web/UrlPath.h"

#include <string>

#include <gtest/gtest.h>

TEST(UrlPathTest, SegmentsCannotLeaveTheirPlaceInThePath) {
    struct Case {
        std::string value, encoded;
    };
    // A percent sign is itself escaped, so %41 becomes %2541. Only . and .. have their dots
    // escaped.
    const Case cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"}, {"a/b", "a%2Fb"}, {"a?b#c", "a%3Fb%23c"}, {"a b+c", "a%20b%2Bc"},
        {"%41", "%2541"},                   {".", "%2E"},     {"..", "%2E%2E"},        {"...", "..."},
        {"\xc3\xa9", "%C3%A9"},             {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlPath::Segment(c.value), c.encoded) << c.value;
}
