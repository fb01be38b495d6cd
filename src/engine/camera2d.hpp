#pragma once
// A 2D camera: the world point shown at the centre of the view, and the zoom (view
// units per world unit, the same on both axes). Zooming keeps the centre fixed.

#include "engine/transform2d.hpp"
#include "engine/vec2.hpp"

namespace quillon {

struct Camera2D {
  Vec2 position;
  float zoom = 1.0f;

  // World units to view units for a view of this size.
  Transform2D transform(Vec2 view_size) const {
    return Transform2D::translation(view_size * 0.5f) * Transform2D::scaling({zoom, zoom}) *
           Transform2D::translation(-position);
  }
  Vec2 to_view(Vec2 world, Vec2 view_size) const { return transform(view_size).apply(world); }
  Vec2 to_world(Vec2 view, Vec2 view_size) const { return transform(view_size).inverse().apply(view); }
};

}  // namespace quillon
