// The program's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"

namespace {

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

}  // namespace
