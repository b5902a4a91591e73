/*
 * Plain value arithmetic for 2D vectors and colours, with helpers to clamp and blend them.
 * Operators return new values, except the compound ones, which change the vector in place. The
 * vector and colour blends apply the scalar lerp to each component.
 */
#pragma once
// Small value types shared by every module: 2D vectors and RGBA colours.
#include <cmath>

namespace platform {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the components exactly, with no tolerance for rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
    Vec2 normalized() const {
        float len = length();
        // A vector of almost no length has no usable direction, so it gives (0, 0) instead of a
        // division by zero.
        return len > 1e-12f ? Vec2{x / len, y / len} : Vec2{};
    }
};

constexpr Vec2 operator*(float s, Vec2 v) {
    return v * s;
}

// Linear RGBA colour with components in 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Tints one colour by another; opaque white, the default, leaves the other unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

inline float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// t is not clamped, so values outside 0..1 extrapolate: lerp(2, 6, 1.5) is 8.
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
inline Color lerp(const Color& a, const Color& b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

}  // namespace platform
