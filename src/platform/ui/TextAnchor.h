#pragma once

// Where text, or a layout group's children, sit in a rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 across (left to right) and down (top to bottom).
constexpr float AnchorAcross(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
constexpr float AnchorDown(TextAnchor a) { return static_cast<int>(a) / 3 * 0.5f; }
