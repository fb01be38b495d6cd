#pragma once
// A point or a displacement in layout or board units; x grows to the right, y downward.

#include <cmath>

namespace quillon {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float x_value, float y_value) : x(x_value), y(y_value) {}

  constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
  constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
  constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
  constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  Vec2& operator+=(Vec2 other) { x += other.x; y += other.y; return *this; }
  Vec2& operator-=(Vec2 other) { x -= other.x; y -= other.y; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
  Vec2 normalized() const {
    const float l = length();
    return l > 0.0f ? Vec2{x / l, y / l} : Vec2{};
  }
  // The vector turned a quarter to the left on screen (toward negative y for +x).
  constexpr Vec2 perpendicular() const { return {y, -x}; }
};

}  // namespace quillon
