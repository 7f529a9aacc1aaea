#pragma once
#include <algorithm>

#include "platform/core/Vector2.h"

// An axis-aligned rectangle: x, y is its corner with the smallest coordinates. In screen pixels that
// is the top-left corner (y grows down); in canvas units it is the bottom-left one (y grows up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}

    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the low side, excluded on the high side, so two touching rectangles never
    // both contain a point.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    // The overlap; empty (zero size) when there is none.
    Rect Intersect(const Rect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const Rect& o) const {
        return Vector2(x, y) == Vector2(o.x, o.y) && Vector2(width, height) == Vector2(o.width, o.height);
    }
};
