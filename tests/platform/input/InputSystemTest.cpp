// Input state frame by frame, as a test driver (or the window's pump) feeds it: what is held, what
// went down or up in this frame, pointers, touches and controllers.
#include "platform/input/InputSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputDriver.h"
#include "platform/input/SdlInputEvents.h"
#include "support/TestWorld.h"

namespace {

// Each test queues events through driver, calls Step() so a frame takes them in, and then reads
// the result through input(). Reading before the Step() still gives the previous frame's state.
class InputSystemTest : public TestWorld {
protected:
    InputSystem& input() { return runtime().input(); }
    // Built from the same InputSystem that input() returns, so events queued here are the ones the
    // tests read back. The initializer may call runtime() because the TestWorld base is
    // constructed before this member.
    InputDriver driver{runtime().input()};
};

// Reads the space bar in its Update, as game code does.
class SpaceWatcher : public Behaviour {
public:
    // Gets one entry per Update that saw the press, so a press reported in two frames would show
    // up as two entries.
    std::vector<long> downFrames;
    void Update() override {
        // Goes through InputSystem::Current() instead of the fixture's input(), so the test also
        // covers that the current system is the one the driver feeds.
        if (InputSystem::Current()->GetKeyDown(KeyCode::Space)) downFrames.push_back(Engine::Instance()->frameCount());
    }
};

TEST_F(InputSystemTest, AKeyReadsDownHeldAndUpFrameByFrame) {
    // Per frame: what the driver does before it, then held / down / up read during it.
    struct Frame {
        const char* does;  // "press", "release", "tap" (both), or ""
        bool held, down, up;
    };
    // The rows are one continuous timeline, not separate cases: each starts from the key state the
    // row above left behind. The first "press" reads held and down; the idle row after it is still
    // held, but down has gone. Inserting or moving a row changes what the later ones must expect.
    const Frame frames[] = {
        {"", false, false, false},     {"press", true, true, false},   {"", true, false, false},
        {"press", true, false, false},  // a repeat of a held key is no new press
        {"release", false, false, true}, {"", false, false, false},     {"tap", false, true, true},
        {"", false, false, false},
    };
    int i = 0;
    for (const Frame& f : frames) {
        std::string does = f.does;
        // A tap queues both events before a single Step(), press first. The frame then reads held
        // = false with down and up both true, so a press shorter than a frame is not lost.
        if (does == "press" || does == "tap") driver.PressKey(KeyCode::E);
        if (does == "release" || does == "tap") driver.ReleaseKey(KeyCode::E);
        Step();
        SCOPED_TRACE("frame " + std::to_string(i++) + " after \"" + does + "\"");
        EXPECT_EQ(input().GetKey(KeyCode::E), f.held);
        EXPECT_EQ(input().GetKeyDown(KeyCode::E), f.down);
        EXPECT_EQ(input().GetKeyUp(KeyCode::E), f.up);
        // Follows the down column, not held: in the idle row after the press the key is held and
        // anyKeyDown() is false.
        EXPECT_EQ(input().anyKeyDown(), f.down);
        EXPECT_FALSE(input().GetKey(KeyCode::Q));
    }
}

TEST_F(InputSystemTest, EventsQueuedDuringAFrameArriveBeforeTheNextUpdate) {
    auto* watcher = Make("watcher")->AddComponent<SpaceWatcher>();
    Step();
    driver.PressKey(KeyCode::Space);
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));  // not until the frame starts
    // The press is taken in by the first of these three frames, where frameCount() reads 2. The
    // other two add no entry although the key is never released, since down lasts one frame.
    Step(3);
    EXPECT_EQ(watcher->downFrames, std::vector<long>{2});
}

TEST_F(InputSystemTest, TheMouseKeepsItsPositionAndButtons) {
    driver.MoveMouse({10, 20});
    Step();
    EXPECT_EQ(input().mousePosition(), Vector2(10, 20));
    // A button event carries its own position, so the pointer goes from (10, 20) to (30, 40)
    // without a MoveMouse.
    driver.PressMouse(MouseButton::Right, {30, 40});
    Step();
    EXPECT_EQ(input().mousePosition(), Vector2(30, 40));
    EXPECT_TRUE(input().GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input().GetMouseButton(MouseButton::Right));
    EXPECT_FALSE(input().GetMouseButton(MouseButton::Left));
    driver.ReleaseMouse(MouseButton::Right, {31, 41});
    Step();
    EXPECT_TRUE(input().GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(input().GetMouseButton(MouseButton::Right));
    // A frame without events clears the up state but leaves the position at (31, 41), where the
    // button was released.
    Step();
    EXPECT_FALSE(input().GetMouseButtonUp(MouseButton::Right));
    EXPECT_EQ(input().mousePosition(), Vector2(31, 41));
}

TEST_F(InputSystemTest, ATouchBeginsMovesStaysEndsAndGoes) {
    using P = Touch::Phase;
    driver.TouchDown(7, {100, 50});
    Step();
    // ASSERT rather than EXPECT, because touches()[0] below would index an empty list if the touch
    // were missing.
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].phase, P::Began);
    EXPECT_EQ(input().touches()[0].id, 7);

    // With no event for the finger, its phase goes from Began to Stationary by itself; the touch
    // stays listed until it is lifted.
    Step();
    EXPECT_EQ(input().touches()[0].phase, P::Stationary);

    driver.TouchMove(7, {120, 60});
    driver.TouchDown(8, {5, 5});
    driver.TouchMove(99, {1, 1});  // a finger that never landed
    Step();
    // Finger 99 sent a move without a TouchDown, so it creates no touch: only 7 and 8 are counted,
    // in the order they landed.
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().touches()[0].phase, P::Moved);
    EXPECT_EQ(input().touches()[0].position, Vector2(120, 60));
    EXPECT_EQ(input().touches()[1].phase, P::Began);

    driver.TouchUp(7, {125, 61});
    Step();
    // A lifted finger stays in the list for the frame that reports Ended, with the position of the
    // lift, so game code gets one chance to see it. The count therefore drops a frame later.
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().touches()[0].phase, P::Ended);
    EXPECT_EQ(input().touches()[0].position, Vector2(125, 61));

    Step();
    ASSERT_EQ(input().touchCount(), 1);
    // Once 7 is gone, finger 8 moves from index 1 to index 0. Code that follows a finger over
    // several frames must match on id, not on index.
    EXPECT_EQ(input().touches()[0].id, 8);
}

TEST_F(InputSystemTest, AControllerCountsOnlyWhileConnected) {
    driver.PressButton(3, GamepadButton::South);  // not connected yet: dropped
    Step();
    EXPECT_TRUE(input().controllers().empty());
    EXPECT_FALSE(input().GetButton(3, GamepadButton::South));

    // Must be queued before the button and axis events. All three arrive in the same Step(), and
    // input from a controller that is not yet connected is dropped, as above.
    driver.ConnectController(3);
    driver.PressButton(3, GamepadButton::South);
    driver.MoveAxis(3, GamepadAxis::LeftX, -0.5f);
    Step();
    EXPECT_EQ(input().controllers(), std::vector<int>{3});
    EXPECT_TRUE(input().GetButtonDown(3, GamepadButton::South));
    EXPECT_TRUE(input().GetButton(3, GamepadButton::South));
    EXPECT_FALSE(input().GetButton(4, GamepadButton::South));
    EXPECT_FLOAT_EQ(input().GetAxis(3, GamepadAxis::LeftX), -0.5f);

    driver.ReleaseButton(3, GamepadButton::South);
    Step();
    EXPECT_TRUE(input().GetButtonUp(3, GamepadButton::South));
    EXPECT_FLOAT_EQ(input().GetAxis(3, GamepadAxis::LeftX), -0.5f);  // sticks stay where they were left

    // Disconnecting resets the stick: the axis that kept -0.5 through the release now reads 0, so
    // an unplugged controller cannot go on steering.
    driver.DisconnectController(3);
    Step();
    EXPECT_TRUE(input().controllers().empty());
    EXPECT_FLOAT_EQ(input().GetAxis(3, GamepadAxis::LeftX), 0.0f);
}

// The window's pump: SDL's events in the game's terms, in a 200 x 100 window.
TEST(SdlInputEventsTest, TranslatesInputAndDropsTheRest) {
    using T = InputEvent::Type;
    // The window size matters for touches, whose SDL coordinates are fractions of the window and
    // not pixels.
    auto translate = [](const SDL_Event& e) { return SdlInputEvents::Translate(e, 200, 100); };

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_w;
    auto k = translate(key);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->type, T::KeyDown);
    EXPECT_EQ(k->key, KeyCode::W);
    key.key.repeat = 1;
    EXPECT_FALSE(translate(key)) << "a key repeat is no new press";
    // Cleared again so that the next refusal can only come from the unknown key and not from the
    // repeat flag.
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_F12;
    EXPECT_FALSE(translate(key)) << "a key the game does not know";

    SDL_Event finger{};
    finger.type = SDL_FINGERUP;
    finger.tfinger.fingerId = 42;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    auto f = translate(finger);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->type, T::TouchUp);
    EXPECT_EQ(f->touchId, 42);
    // Fractions scaled by the window: 0.5 * 200 = 100 and 0.25 * 100 = 25.
    EXPECT_EQ(f->position, Vector2(100, 25));

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 12;
    click.button.y = 34;
    auto c = translate(click);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mouseButton, MouseButton::Right);
    // Mouse coordinates are in pixels already and pass through unscaled.
    EXPECT_EQ(c->position, Vector2(12, 34));
    // SDL can report a finger a second time as a mouse click under this id. Passing it on would
    // make one tap count as both a touch and a click.
    click.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translate(click)) << "the mouse SDL makes from a finger";

    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.which = 5;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTY;
    // The lowest Sint16 value. The range is lopsided (-32768 to 32767), so dividing by 32767
    // without a clamp would give about -1.00003 instead of -1.
    axis.caxis.value = -32768;
    auto a = translate(axis);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->controller, 5);
    EXPECT_EQ(a->axis, GamepadAxis::RightY);
    EXPECT_FLOAT_EQ(a->value, -1.0f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(translate(quit));
}

TEST(SdlInputEventsTest, KeysMapByLetterDigitAndName) {
    // Letters and digits are checked at both ends of their ranges. A key without a counterpart
    // gives KeyCode::Unknown here, whereas Translate returns no event for such a key.
    const std::pair<int, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},
        {SDLK_9, KeyCode::Alpha9},     {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RIGHT, KeyCode::RightArrow}, {SDLK_F1, KeyCode::Unknown},
    };
    for (auto [sdl, key] : cases) EXPECT_EQ(SdlInputEvents::KeyFor(sdl), key) << sdl;
}

}  // namespace
