/*
 * Computes edges, overlaps and point tests from a corner and a size. Sizes are not checked on
 * construction, so a negative one is possible and counts as empty.
 */
#pragma once
// An axis-aligned rectangle by its top-left corner and size.

#include <algorithm>

#include "engine/vec2.hpp"

namespace quillon {

struct Rect {
  Vec2 position;
  Vec2 size;

  constexpr Rect() = default;
  constexpr Rect(Vec2 at, Vec2 extent) : position(at), size(extent) {}
  constexpr Rect(float x, float y, float w, float h) : position(x, y), size(w, h) {}

  constexpr float left() const { return position.x; }
  constexpr float top() const { return position.y; }
  constexpr float right() const { return position.x + size.x; }
  constexpr float bottom() const { return position.y + size.y; }
  constexpr Vec2 centre() const { return {position.x + size.x * 0.5f, position.y + size.y * 0.5f}; }
  constexpr bool empty() const { return size.x <= 0.0f || size.y <= 0.0f; }
  // Right and bottom edges are excluded, so of two rectangles sharing an edge only one contains a
  // point on it.
  constexpr bool contains(Vec2 point) const {
    return point.x >= left() && point.x < right() && point.y >= top() && point.y < bottom();
  }
  constexpr Rect grown(float by) const {
    return {position.x - by, position.y - by, size.x + 2 * by, size.y + 2 * by};
  }
  Rect intersection(const Rect& other) const {
    const float l = std::max(left(), other.left());
    const float t = std::max(top(), other.top());
    const float r = std::min(right(), other.right());
    const float b = std::min(bottom(), other.bottom());
    // Clamped so that rectangles apart give a zero size: x spans 0 to 10 and 20 to 25 give l = 20,
    // r = 10 and width 0.
    return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace quillon
