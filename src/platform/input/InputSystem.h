#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputEvent.h"

// A finger on the screen. A touch is Began in the frame it lands, Moved in a frame it moved,
// Stationary otherwise, and Ended in the frame it lifts; it is gone the frame after.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    long long id = 0;
    Vector2 position;
    Phase phase = Phase::Began;
};

// Keyboard, mouse, touch and game-controller state, in one place. Events queued during a frame
// (by the window's event pump, or a test's InputDriver) take effect at the start of the next one,
// first thing in the frame: from then until the frame ends, "down" and "up" tell what changed in it
// and "held" what is pressed. A key pressed and released between two frames reads down and up in
// the same frame and not held. The runtime owns it, in the engine's input slot.
class InputSystem : public EngineSystem {
public:
    // The running engine's input, or null.
    static InputSystem* Current();

    // Taken into the state at the start of the next frame, in the order queued.
    void Queue(const InputEvent& event);

    bool GetKey(KeyCode key) const { return Read(keys_, key, kHeld); }
    bool GetKeyDown(KeyCode key) const { return Read(keys_, key, kDown); }
    bool GetKeyUp(KeyCode key) const { return Read(keys_, key, kUp); }
    bool anyKeyDown() const;

    bool GetMouseButton(MouseButton b) const { return Read(mouse_, b, kHeld); }
    bool GetMouseButtonDown(MouseButton b) const { return Read(mouse_, b, kDown); }
    bool GetMouseButtonUp(MouseButton b) const { return Read(mouse_, b, kUp); }
    Vector2 mousePosition() const { return mousePosition_; }
    // The characters typed this frame (UTF-8, as the keyboard gave them), empty in a frame without.
    const std::string& inputString() const { return inputString_; }
    // Pixels the mouse moved during the last frame's events (right and down positive).
    Vector2 mouseMotion() const { return mouseMotion_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }

    // Ids of the connected controllers, in the order they were connected.
    std::vector<int> controllers() const;
    bool GetButton(int controller, GamepadButton b) const;
    bool GetButtonDown(int controller, GamepadButton b) const;
    bool GetButtonUp(int controller, GamepadButton b) const;
    // 0 for a controller that is not connected.
    float GetAxis(int controller, GamepadAxis axis) const;

    // First in the frame: applies the queued events.
    void OnFrameBegin(float unscaledDt) override;

private:
    static constexpr std::uint8_t kHeld = 1, kDown = 2, kUp = 4;
    template <size_t N, class E>
    static bool Read(const std::array<std::uint8_t, N>& a, E e, std::uint8_t bit) {
        auto i = static_cast<size_t>(e);
        return i < N && (a[i] & bit);
    }
    template <size_t N, class E>
    static void Press(std::array<std::uint8_t, N>& a, E e, bool down);
    struct Controller {
        int id = 0;
        std::array<std::uint8_t, static_cast<size_t>(GamepadButton::Count)> buttons{};
        std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    };
    void Apply(const InputEvent& e);
    Controller* FindController(int id);
    const Controller* FindController(int id) const;

    std::vector<InputEvent> queued_;
    std::array<std::uint8_t, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<std::uint8_t, static_cast<size_t>(MouseButton::Count)> mouse_{};
    Vector2 mousePosition_;
    std::string inputString_;
    Vector2 mouseMotion_;
    std::vector<Touch> touches_;
    std::vector<Controller> controllers_;
};
