// The program's command line.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"

namespace {

// Runs argument lists through GameApp::ParseOptions and checks its result, the option it fills and
// the error text. Every case starts from fresh Options, so nothing carries over from the one
// before. The path is compared only on success and the message only on failure.
TEST(GameAppOptionsTest, TheScreenshotOptionTakesAPathAndNeedsAWindow) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string screenshot, error;
    };
    const Case cases[] = {
        {{"--screenshot", "shot.png"}, true, "shot.png", ""},
        {{"--quit-after", "2", "--screenshot", "/tmp/a b.png"}, true, "/tmp/a b.png", ""},
        {{"--screenshot"}, false, "", "--screenshot needs the path of a PNG file"},
        {{"--screenshot", ""}, false, "", "--screenshot needs the path of a PNG file"},
        {{"--headless", "--screenshot", "shot.png"}, false, "", "--screenshot needs a window: a --headless run draws nothing"},
    };
    for (const Case& c : cases) {
        GameApp::Options o;
        std::string error;
        EXPECT_EQ(GameApp::ParseOptions(c.args, o, error), c.ok) << c.args.size();
        if (c.ok) EXPECT_EQ(o.screenshot, c.screenshot);
        else EXPECT_EQ(error, c.error);
    }
}

TEST(GameAppOptionsTest, TheSeedOptionTakesAWholeNumberOf32Bits) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::optional<uint32_t> seed;
    };
    // The limits of uint32_t: 4294967295 is the largest value that fits and one more is refused,
    // as is -1, which must not wrap round to that maximum. An empty value and trailing letters
    // fail too.
    const Case cases[] = {
        {{}, true, std::nullopt},
        {{"--seed", "0"}, true, 0u},
        {{"--seed", "4294967295"}, true, 4294967295u},
        {{"--seed", "4294967296"}, false, std::nullopt},
        {{"--seed", "-1"}, false, std::nullopt},
        {{"--seed", "7x"}, false, std::nullopt},
        {{"--seed", ""}, false, std::nullopt},
        {{"--seed"}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        GameApp::Options o;
        std::string error;
        EXPECT_EQ(GameApp::ParseOptions(c.args, o, error), c.ok) << (c.args.size() > 1 ? c.args[1] : "");
        // Compared for refused input as well: a failed parse must leave the seed unset.
        EXPECT_EQ(o.seed, c.seed);
        // rfind from position 0 can match only at the start, so this is a prefix test and the
        // message may go on after it.
        if (!c.ok) EXPECT_EQ(error.rfind("--seed needs a whole number from 0 to 4294967295", 0), 0u) << error;
    }
}

}  // namespace
