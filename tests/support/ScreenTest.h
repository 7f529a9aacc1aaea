#pragma once
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "support/TestWorld.h"

class ScreenRenderer;

// A test world with a window of w x h pixels and its GL renderer, keeping each frame for PixelAt.
// Under an X display (Xvfb in CI) the window is a real X window; without one, SDL's offscreen
// driver draws with the same GL.
class ScreenTest : public TestWorld {
protected:
    explicit ScreenTest(int w = 320, int h = 180);
    ~ScreenTest() override;
    void SetUp() override;

    ScreenRenderer& screen();
    // The mean colour of the (2r+1)^2 pixels around a screen point (pixels from the bottom left, as
    // Camera::WorldToScreenPoint gives them).
    Color Around(const Vector3& screenPoint, int r = 2);
    // Saves the frame as DIR/`name`.png when CLOISTER_SHOTS names a folder DIR, for a person to look at.
    void SaveShotIfAsked(const std::string& name);
    static float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
};
