// The window on SDL's offscreen video driver: its renderer clears to the main camera's background and
// draws the interface's images with their opacity in sorting order; its pump asks the engine to quit
// when it is closed and hands input events to the input.
#include "platform/render/GameWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {

Runtime::Options Windowed() {
    // The last argument 0 keeps a driver already chosen in the environment. The call runs while
    // the base class's argument is being evaluated, so the variable is set before the runtime is
    // built.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Runtime::Options o;
    o.headless = false;
    o.width = 64;
    o.height = 48;
    return o;
}

class GameWindowTest : public TestWorld {
protected:
    GameWindowTest() : TestWorld(Windowed()) {}
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, so window() and screen() can dereference
        // their pointers without a check.
        ASSERT_NE(runtime().window(), nullptr) << SDL_GetError();
        ASSERT_NE(runtime().renderer(), nullptr) << SDL_GetError();
        // Set before the first Step, since the tests read pixels with PixelAt after the frame has
        // ended.
        runtime().renderer()->keepLastFrame = true;
    }
    GameWindow& window() { return *runtime().window(); }
    ScreenRenderer& screen() { return *runtime().renderer(); }
    Image* MakeImage(GameObject* parent, Color c) {
        GameObject* go = Make("image");
        go->transform().SetParent(&parent->transform());
        Image* img = go->AddComponent<Image>();
        img->color = c;
        return img;
    }
    static void ExpectColour(const Color& got, const Color& want) {
        // One and a half steps of an 8-bit channel. A half stored as 127 or 128 reads back about
        // 0.002 away from 0.5, well within the 0.006 allowed. Alpha is not compared.
        constexpr float tol = 1.5f / 255.0f;
        EXPECT_NEAR(got.r, want.r, tol);
        EXPECT_NEAR(got.g, want.g, tol);
        EXPECT_NEAR(got.b, want.b, tol);
    }
};

TEST_F(GameWindowTest, ClearsToTheMainCameraBackground) {
    Step();
    ExpectColour(screen().PixelAt(10, 10), Color::black());

    GameObject* camObject = Make("camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<Camera>()->backgroundColor = Color(0, 0.5f, 1, 1);
    Step();
    EXPECT_EQ(screen().width(), 64);
    EXPECT_EQ(screen().height(), 48);
    ExpectColour(screen().PixelAt(0, 0), Color(0, 0.5f, 1, 1));
    // The last pixel of the 64 x 48 frame; with (0, 0) it shows that the clear reaches opposite
    // corners.
    ExpectColour(screen().PixelAt(63, 47), Color(0, 0.5f, 1, 1));
}

TEST_F(GameWindowTest, DrawsImagesInSortingOrderWithTheirGroupOpacity) {
    GameObject* camObject = Make("camera");
    camObject->tag = "MainCamera";
    camObject->AddComponent<Camera>()->backgroundColor = Color(1, 0, 0, 1);

    // Created before the hud but given the higher sorting order, so drawing in creation order
    // would put the green on top and fail the test.
    GameObject* fade = Make("fade");
    fade->AddComponent<Canvas>()->sortingOrder = 10;
    CanvasGroup* group = fade->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // The image itself is opaque; the half opacity comes from the group alone. Over green that
    // gives 0.5 green and 0.5 blue, with nothing left of the red.
    MakeImage(fade, Color(0, 0, 1, 1));
    GameObject* hud = Make("hud");
    hud->AddComponent<Canvas>()->sortingOrder = 0;
    MakeImage(hud, Color(0, 1, 0, 1));

    Step();
    // Green covers the red background, then the fade's blue at half opacity goes over it.
    ExpectColour(screen().PixelAt(32, 24), Color(0, 0.5f, 0.5f, 1));

    group->alpha = 0;
    Step();
    ExpectColour(screen().PixelAt(32, 24), Color(0, 1, 0, 1));
}

TEST_F(GameWindowTest, ClosingTheWindowAsksTheEngineToQuit) {
    Step();
    EXPECT_FALSE(engine().quitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(GameWindowTest, TheWindowsCloseButtonAsksTheEngineToQuit) {
    SDL_Event other{};
    other.type = SDL_WINDOWEVENT;
    other.window.event = SDL_WINDOWEVENT_CLOSE;
    // An id that differs from this window's, so the close request belongs to some other window and
    // must be ignored.
    other.window.windowID = window().windowId() + 100;
    SDL_PushEvent(&other);
    Step();
    EXPECT_FALSE(engine().quitRequested());

    // A copy with only the id changed, so the id alone accounts for the different outcome.
    SDL_Event e = other;
    e.window.windowID = window().windowId();
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(GameWindowTest, InputEventsReachTheInputAndDoNotQuit) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the key symbol is filled in and the scancode stays zero, so the key has to be
    // recognised by its symbol.
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(runtime().input().GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(engine().quitRequested());
}

// Uses no fixture: the window is constructed but never opened, and each call must cope with that.
// The width reads 0 although 64 was asked for, Open reports failure, and a pixel read gives the
// clear colour.
TEST(GameWindowClosedTest, AClosedWindowPumpsNothingAndItsRendererDrawsNothing) {
    GameWindow window(64, 48);
    window.OnFrameBegin(0.016f);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.width(), 0);
    ScreenRenderer screen;
    EXPECT_FALSE(screen.Open(window));
    screen.OnRender();
    EXPECT_EQ(screen.width(), 0);
    EXPECT_EQ(screen.PixelAt(0, 0), Color::clear());
}

}  // namespace
