/*
 * Turns queued events into state the game can poll. Queue only stores; OnFrameBegin clears last
 * frame's changes, then applies the queue in order, so answers hold still until the next frame
 * begins. Keys, mouse buttons and controller buttons share one scheme: a byte of held, down and up
 * bits that Press writes and Read tests. Touches and controllers are lists searched by id.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"

InputSystem* InputSystem::Current() {
    Engine* e = Engine::Instance();
    return e ? e->facilities().input : nullptr;
}

void InputSystem::Queue(const InputEvent& event) { queued_.push_back(event); }

bool InputSystem::anyKeyDown() const {
    // Skips index 0, the slot of KeyCode::Unknown. Mouse and controller buttons do not count.
    return std::any_of(keys_.begin() + 1, keys_.end(), [](std::uint8_t k) { return (k & kDown) != 0; });
}

template <size_t N, class E>
void InputSystem::Press(std::array<std::uint8_t, N>& a, E e, bool down) {
    auto i = static_cast<size_t>(e);
    if (i >= N) return;
    if (down) {
        // Down is set only on the change from released to held, so a repeated press is not news.
        // Press then release in one frame goes 0, 3, 6: down and up, not held.
        if (!(a[i] & kHeld)) a[i] |= kDown;
        a[i] |= kHeld;
    } else {
        if (a[i] & kHeld) a[i] |= kUp;
        a[i] &= static_cast<std::uint8_t>(~kHeld);
    }
}

void InputSystem::OnFrameBegin(float) {
    // What changed last frame is history now.
    auto settle = [](auto& a) {
        // Only held survives into the new frame: 3 becomes 1, and 6 becomes 0.
        for (auto& v : a) v &= kHeld;
    };
    settle(keys_);
    settle(mouse_);
    mouseMotion_ = Vector2::zero();
    for (auto& c : controllers_) settle(c.buttons);
    // Must run before the phases are reset: an Ended touch turned Stationary would never be
    // removed.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
    inputString_.clear();

    std::vector<InputEvent> events;
    // Emptying the queue before applying means that anything queued from here on waits for the
    // next frame.
    events.swap(queued_);
    for (const InputEvent& e : events) Apply(e);
}

void InputSystem::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
    case T::KeyDown:
    case T::KeyUp:
        if (e.key != KeyCode::Unknown) Press(keys_, e.key, e.type == T::KeyDown);
        break;
    case T::MouseMove:
        // Moves add up within a frame, and the difference needs the old position, so
        // mousePosition_ is updated afterwards. From x = 10, moves to 15 and 12 give 5 - 3 = 2.
        mouseMotion_ = mouseMotion_ + (e.hasMotion ? e.motion : e.position - mousePosition_);
        mousePosition_ = e.position;
        break;
    case T::MouseDown:
    case T::MouseUp:
        mousePosition_ = e.position;
        Press(mouse_, e.mouseButton, e.type == T::MouseDown);
        break;
    case T::TouchDown: {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.touchId; });
        if (it == touches_.end()) touches_.push_back({e.touchId, e.position, Touch::Phase::Began});
        break;
    }
    case T::TouchMove:
    case T::TouchUp:
        for (Touch& t : touches_) {
            if (t.id != e.touchId || t.phase == Touch::Phase::Ended) continue;
            t.position = e.position;
            if (e.type == T::TouchUp) t.phase = Touch::Phase::Ended;
            else if (t.phase != Touch::Phase::Began) t.phase = Touch::Phase::Moved;
        }
        break;
    case T::TextInput:
        inputString_ += e.text;
        break;
    case T::ControllerAdded:
        // A repeated add leaves the known controller's state alone; a new one starts with its
        // buttons released and axes at 0.
        if (!FindController(e.controller)) controllers_.push_back({e.controller, {}, {}});
        break;
    case T::ControllerRemoved:
        std::erase_if(controllers_, [&](const Controller& c) { return c.id == e.controller; });
        break;
    case T::ControllerButtonDown:
    case T::ControllerButtonUp:
        if (Controller* c = FindController(e.controller)) Press(c->buttons, e.button, e.type == T::ControllerButtonDown);
        break;
    case T::ControllerAxis:
        if (Controller* c = FindController(e.controller); c && static_cast<size_t>(e.axis) < c->axes.size())
            c->axes[static_cast<size_t>(e.axis)] = e.value;
        break;
    }
}

std::vector<int> InputSystem::controllers() const {
    std::vector<int> ids;
    for (const Controller& c : controllers_) ids.push_back(c.id);
    return ids;
}

InputSystem::Controller* InputSystem::FindController(int id) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(), [id](const Controller& c) { return c.id == id; });
    // The pointer is good only until controllers_ changes, because adding or erasing can move the
    // elements.
    return it == controllers_.end() ? nullptr : &*it;
}

const InputSystem::Controller* InputSystem::FindController(int id) const {
    // Borrows the other overload's search, which modifies nothing, and hands the result back as
    // const.
    return const_cast<InputSystem*>(this)->FindController(id);
}

bool InputSystem::GetButton(int controller, GamepadButton b) const {
    const Controller* c = FindController(controller);
    return c && Read(c->buttons, b, kHeld);
}

bool InputSystem::GetButtonDown(int controller, GamepadButton b) const {
    const Controller* c = FindController(controller);
    return c && Read(c->buttons, b, kDown);
}

bool InputSystem::GetButtonUp(int controller, GamepadButton b) const {
    const Controller* c = FindController(controller);
    return c && Read(c->buttons, b, kUp);
}

float InputSystem::GetAxis(int controller, GamepadAxis axis) const {
    const Controller* c = FindController(controller);
    auto i = static_cast<size_t>(axis);
    return c && i < c->axes.size() ? c->axes[i] : 0.0f;
}
