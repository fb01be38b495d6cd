#pragma once
// An affine map of the plane: point' = (a x + c y + tx, b x + d y + ty).
// Composition reads right to left, as in matrix products: (A * B)(p) = A(B(p)).

#include <cmath>

#include "engine/vec2.hpp"

namespace quillon {

struct Transform2D {
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

  static constexpr Transform2D identity() { return {}; }
  static constexpr Transform2D translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
  static constexpr Transform2D scaling(Vec2 by) { return {by.x, 0, 0, by.y, 0, 0}; }
  static Transform2D rotation(float radians) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
  }
  // The frame whose origin is `origin` and whose x axis is the unit vector `axis`.
  static constexpr Transform2D frame(Vec2 origin, Vec2 axis) {
    return {axis.x, axis.y, -axis.y, axis.x, origin.x, origin.y};
  }

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 apply_vector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

  constexpr Transform2D operator*(const Transform2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  Transform2D inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  // How much the map stretches lengths, on average over directions.
  float uniform_scale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  constexpr bool is_axis_aligned() const { return b == 0.0f && c == 0.0f; }
};

}  // namespace quillon
