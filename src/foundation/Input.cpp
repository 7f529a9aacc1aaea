/*
 * Answers the game's input reads by asking the current InputSystem on each call and keeping no
 * state between calls. Each read checks first that a system exists and otherwise returns a resting
 * value: 0, false, a zero vector or an empty list.
 */
#include "foundation/Input.h"

namespace {
// Either key of a side counts once and opposite sides cancel: A with LeftArrow gives -1, A with D
// gives 0.
float Pair(const InputSystem& in, KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
    float v = 0;
    if (in.GetKey(pos1) || in.GetKey(pos2)) v += 1;
    if (in.GetKey(neg1) || in.GetKey(neg2)) v -= 1;
    return v;
}
}  // namespace

float Input::GetAxis(std::string_view name) {
    const InputSystem* in = InputSystem::Current();
    if (!in) return 0;
    if (name == "Horizontal") return Pair(*in, KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return Pair(*in, KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    if (name == "Mouse X") return in->mouseMotion().x * kMouseAxisPerPixel;
    // Negated so that upward motion reads positive: a y motion of -20 pixels gives 2.
    if (name == "Mouse Y") return -in->mouseMotion().y * kMouseAxisPerPixel;
    return 0;
}

bool Input::GetKey(KeyCode key) {
    const InputSystem* in = InputSystem::Current();
    return in && in->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    const InputSystem* in = InputSystem::Current();
    return in && in->GetKeyDown(key);
}

bool Input::GetMouseButton(MouseButton b) {
    const InputSystem* in = InputSystem::Current();
    return in && in->GetMouseButton(b);
}

bool Input::GetMouseButtonDown(MouseButton b) {
    const InputSystem* in = InputSystem::Current();
    return in && in->GetMouseButtonDown(b);
}

Vector2 Input::mousePosition() {
    const InputSystem* in = InputSystem::Current();
    return in ? in->mousePosition() : Vector2::zero();
}

const std::vector<Touch>& Input::touches() {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<Touch> none;
    const InputSystem* in = InputSystem::Current();
    return in ? in->touches() : none;
}
