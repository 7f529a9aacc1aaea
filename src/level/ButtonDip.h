#pragma once
#include "platform/core/Vector3.h"

class Transform;

// The push of a machine's button: earlier tweens on it completed and killed, 0.03 m down its own up axis in
// 0.15 s and back to `rest` (its local position) after a 0.15 s pause, both linear.
struct ButtonDip {
    static constexpr float kDepth = 0.03f;  // m
    static constexpr float kStroke = 0.15f;  // s each way, and the pause between

    static void Play(Transform& button, const Vector3& rest);
};
