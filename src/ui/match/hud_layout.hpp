#pragma once
// The room the match screen's chrome leaves for the board, and the zoom that fits the
// board into it. Class-level and stateless: worked out afresh at every use, so a window
// that changed size is seen at the next zoom.

#include "engine/rect.hpp"
#include "engine/vec2.hpp"

namespace quillon {

class HUDLayout {
 public:
  // Never negative on either side.
  static Vec2 usable_board_size(Vec2 viewport, float top_chrome, float bottom_chrome, float side_chrome);
  // floor_zoom when a side of `usable` or of `bounds` is 0 or less; else the largest zoom
  // at which the bounds fit the usable size.
  static float fit_zoom(Vec2 usable, Vec2 bounds, float floor_zoom);
};

}  // namespace quillon
