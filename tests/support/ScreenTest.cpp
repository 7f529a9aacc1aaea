/*
 * Opens a windowed test world and reads colours back from its last frame. The video driver is
 * chosen while the base class's options are being built, the window and renderer are checked in
 * SetUp, and the pixel helpers rely on both. The destructor puts the driver variable back to
 * offscreen.
 */
#include "support/ScreenTest.h"

#include <cmath>
#include <cstdlib>

#include "platform/render/ScreenRenderer.h"

namespace {
Runtime::Options OnScreen(int w, int h) {
    const char* display = std::getenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", display && *display ? "x11" : "offscreen", 1);
    Runtime::Options o;
    o.headless = false;
    o.width = w;
    o.height = h;
    return o;
}
}  // namespace

// OnScreen is evaluated before the base constructor runs, so SDL's driver variable is already set
// when the runtime is created.
ScreenTest::ScreenTest(int w, int h) : TestWorld(OnScreen(w, h)) {}

// The other windowed tests of the same program use the offscreen driver.
ScreenTest::~ScreenTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

void ScreenTest::SetUp() {
    // The log is captured: its lines go with the failure, since they say why.
    std::string log;
    for (const std::string& line : logLines()) log += "\n" + line;
    ASSERT_NE(runtime().window(), nullptr) << "no window could be opened:" << log;
    ASSERT_NE(runtime().renderer(), nullptr) << "no GL 3.3 renderer could be made:" << log;
    screen().keepLastFrame = true;
}

ScreenRenderer& ScreenTest::screen() { return *runtime().renderer(); }

void ScreenTest::SaveShotIfAsked(const std::string& name) {
    if (const char* dir = std::getenv("CLOISTER_SHOTS")) {
        std::string error;
        screen().SaveScreenshot(std::string(dir) + "/" + name + ".png", error);
    }
}

Color ScreenTest::Around(const Vector3& screenPoint, int r) {
    int cx = static_cast<int>(std::lround(screenPoint.x));
    // Screen points count y from the bottom and kept pixels from the top, so the row is flipped:
    // in a frame 180 high, y 0 becomes row 179.
    int cy = screen().keptHeight() - 1 - static_cast<int>(std::lround(screenPoint.y));
    Color sum(0, 0, 0, 0);
    int n = 0;
    // The square includes its centre, so r = 2 averages 25 pixels and r = 0 just one; a negative r
    // would leave n at 0 for the division.
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            Color c = screen().PixelAt(x, y);
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
            ++n;
        }
    return {sum.r / static_cast<float>(n), sum.g / static_cast<float>(n), sum.b / static_cast<float>(n),
            sum.a / static_cast<float>(n)};
}
