/*
 * Provides a small value type for 2D arithmetic, with equality that tolerates rounding.
 */
#pragma once
#include <cmath>

// A 2D value: screen points, texture offsets, stick input.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Compares each component to within 1e-5. Such equality is not transitive, so it does not suit
    // hash keys or sorted lookups.
    bool operator==(const Vector2& o) const { return std::fabs(x - o.x) < 1e-5f && std::fabs(y - o.y) < 1e-5f; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
};
