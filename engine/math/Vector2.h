/*
 * Adds, subtracts, scales and measures pairs of floats; the arithmetic leaves its operands
 * unchanged.
 */
#pragma once
#include <cmath>

namespace Engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact per component, without tolerance: results that differ only by rounding compare
    // unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Argument order does not matter: (1, 1) and (4, 5) differ by (-3, -4), giving 5.
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};

} // namespace Engine
